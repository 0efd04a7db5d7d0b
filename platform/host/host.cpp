#include "platform/host/host.h"

#include "platform/animation/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/gui/gui_driver.h"
#include "platform/host/mouse_messages.h"
#include "platform/input/input_feed.h"
#include "platform/kits/kits.h"
#include "platform/kits/touchkit/touch_kit.h"
#include "platform/loop/time.h"
#include "platform/navigation/navigation_service.h"
#include "platform/physics/physics.h"
#include "platform/render/render_service.h"
#include "platform/ui/install.h"
#include "platform/ui/ui_raycast.h"
#include "platform/workers/worker_pool.h"

namespace engine {

// The order of services within one phase matters: the input snapshot comes first, then what
// reads it (the event system's pointer routing, the kits' touch fingers).
Host::Host() {
  engine_.AddService(ServicePhase::FrameStart, "input",
                     [] { InputFeed::BeginFrame(Time::unscaledDeltaTime()); });
  InstallUi(engine_);
  InstallKits(engine_);
  // A finger that goes down on the user interface is the interface's, not a gesture on the scene.
  touchkit::TouchKit::SetGuiHitTest(
      [](const Vector2& point) { return detail::TopmostUiHit(point).isValid(); });
  InstallAudio(engine_);
  InstallPhysics(engine_);
  InstallMouseMessages(engine_);
  InstallAnimation(engine_);
  InstallNavigation(engine_);
  InstallRender(engine_);
  InstallGui(engine_);
  InstallWorkers(engine_);
}

void ResetServicesForTests() {
  ResetUiForTests();
  ResetKitsForTests();
  ResetAudioForTests();
  ResetPhysicsForTests();
  ResetMouseMessagesForTests();
  ResetAnimationForTests();
  ResetNavigationForTests();
  ResetRenderForTests();
  ResetGuiForTests();
}

}  // namespace engine
