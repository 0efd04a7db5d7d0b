/*
 * Hooks pointer routing, cross-fades and layout into successive phases of the engine's frame, so a
 * fade started by a pointer handler already advances in that same frame.
 */
#include "platform/ui/install.h"

#include <string>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/vertical_layout_group.h"

namespace engine {

void InstallUi(Engine& engine) {
  engine.AddService(ServicePhase::FrameStart, std::string(kUiEventsService),
                    [] { detail::RoutePointerEvents(); });
  // The lambda captures nothing and reads Time when it runs, so each frame passes its own times.
  engine.AddService(ServicePhase::AfterUpdate, std::string(kUiCrossFadesService),
                    [] { detail::StepCrossFades(Time::deltaTime(), Time::unscaledDeltaTime()); });
  engine.AddService(ServicePhase::Render, std::string(kUiLayoutService), [] { detail::ApplyLayouts(); });
}

void ResetUiForTests() noexcept {
  detail::ResetEventSystemsForTests();
  detail::ResetCrossFadesForTests();
  detail::ResetLayoutsForTests();
}

}  // namespace engine
