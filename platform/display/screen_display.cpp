#include "platform/display/screen_display.h"

#include <memory>
#include <utility>

#include "platform/loop/engine.h"

namespace engine {

void InstallScreenDisplay(Engine& engine, ScreenWriter write) {
  auto shown = std::make_shared<ScreenView>();
  engine.AddService(ServicePhase::EndOfFrame, "display", [shown, write = std::move(write)] {
    ScreenView now = CaptureScreen();
    for (const std::string& line : DescribeChanges(*shown, now)) write(line);
    *shown = std::move(now);
  });
}

}  // namespace engine
