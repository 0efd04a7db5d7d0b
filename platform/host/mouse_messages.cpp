/*
 * Each press stores the object under the mouse, and the release goes to that stored object without
 * a second raycast.
 */
#include "platform/host/mouse_messages.h"

#include <string>

#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

Ref<GameObject>& Pressed() {
  static Ref<GameObject> pressed;
  return pressed;
}

Ref<GameObject> ObjectUnderMouse() {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return {};
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return {};
  return Ref<GameObject>(hit.collider->gameObject());
}

void SendMouseMessages() {
  if (Input::GetMouseButtonDown(0)) {
    // Stored even when nothing was hit, so a miss replaces any earlier object.
    Pressed() = ObjectUnderMouse();
    detail::SendToScripts(Pressed(), [](Script& script) { script.OnMouseDown(); });
  }
  // Tested after the press, so a click that starts and ends within one frame gets both messages in
  // order.
  if (Input::GetMouseButtonUp(0)) {
    const Ref<GameObject> released = Pressed();
    // Cleared before sending, so the press is already over while OnMouseUp runs.
    Pressed() = {};
    detail::SendToScripts(released, [](Script& script) { script.OnMouseUp(); });
  }
}

}  // namespace

void InstallMouseMessages(Engine& engine) {
  engine.AddService(ServicePhase::FrameStart, std::string(kMouseMessagesService), SendMouseMessages);
}

void ResetMouseMessagesForTests() noexcept { Pressed() = {}; }

}  // namespace engine
