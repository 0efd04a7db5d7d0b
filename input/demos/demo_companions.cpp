/*
 * Two small behaviours: one turns its object by a step scaled to the frame time, the other
 * schedules its object's destruction once, at start.
 */
#include "input/demos/demo_companions.h"

#include "platform/loop/time.h"
#include "platform/object/game_object.h"

namespace input {

void DemoSpinner::Update() {
  transform().Rotate(engine::Vector3(0.0f, 0.0f, degreesPerSecond * engine::Time::deltaTime()));
}

void DemoLifetime::Start() { engine::Object::Destroy(engine::Ref<engine::Object>(&gameObject()), lifetime); }

}  // namespace input
