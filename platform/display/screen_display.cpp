#include "platform/display/screen_display.h"

#include <memory>
#include <utility>

#include "platform/display/screen_watch.h"
#include "platform/loop/engine.h"

namespace engine {
namespace {

// What the display last showed, and a second view whose storage the next change reuses.
struct DisplayState {
  ScreenWatch watch;
  ScreenView shown;
  ScreenView next;
};

}  // namespace

void InstallScreenDisplay(Engine& engine, ScreenWriter write) {
  auto state = std::make_shared<DisplayState>();
  engine.AddService(ServicePhase::EndOfFrame, "display", [state, write = std::move(write)] {
    if (state->watch.Shows(state->shown)) return;  // nothing to say, nothing to copy
    state->watch.Capture(state->next);
    for (const std::string& line : DescribeChanges(state->shown, state->next)) write(line);
    std::swap(state->shown, state->next);
  });
}

}  // namespace engine
