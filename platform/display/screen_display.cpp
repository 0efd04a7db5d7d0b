#include "platform/display/screen_display.h"

#include <memory>
#include <utility>

#include "platform/display/screen_watch.h"
#include "platform/display/ui_colour_changes.h"
#include "platform/display/world_changes.h"
#include "platform/display/world_view.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"

namespace engine {
namespace {

// What the display last showed, and a second view whose storage the next change reuses.
struct DisplayState {
  ScreenWatch watch;
  ScreenView shown;
  ScreenView next;
  WorldWatch worldWatch;
  WorldView world;
  WorldChanges worldChanges;
  UiColourChanges uiColours;
};

}  // namespace

void InstallScreenDisplay(Engine& engine, ScreenWriter write) {
  auto state = std::make_shared<DisplayState>();
  engine.AddService(ServicePhase::EndOfFrame, "display", [state, write = std::move(write)] {
    if (!state->watch.Shows(state->shown)) {  // else nothing to say, nothing to copy
      state->watch.Capture(state->next);
      for (const std::string& line : DescribeChanges(state->shown, state->next)) write(line);
      std::swap(state->shown, state->next);
    }
    // A view like the last one says nothing new once everything in it is reported at rest.
    if (state->worldWatch.Capture(state->world) || !state->worldChanges.Settled())
      for (const std::string& line : state->worldChanges.Update(state->world, Time::unscaledTime()))
        write(line);
    for (const std::string& line : state->uiColours.Update()) write(line);
  });
}

}  // namespace engine
