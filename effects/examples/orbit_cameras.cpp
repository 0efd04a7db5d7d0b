#include "effects/examples/orbit_cameras.h"

#include <algorithm>
#include <cmath>

#include "effects/examples/script_names.h"
#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/physics/rigidbody.h"

namespace effects {

using engine::Input;
using engine::Quaternion;
using engine::Vector3;

float ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return engine::Mathf::Clamp(angle, min, max);
}

namespace {

// Sets the rotation and then the position of an orbit at `distance` around `centre`.
void PlaceOnOrbit(engine::Transform& own, float pitch, float yaw, float distance, const Vector3& centre) {
  const Quaternion rotation = Quaternion::Euler(pitch, yaw, 0.0f);
  own.set_rotation(rotation);
  own.set_position(rotation * Vector3(0.0f, 0.0f, -distance) + centre);
}

}  // namespace

void MouseOrbitZoomScript::Start() {
  LanguageScript::Start();
  const engine::Ref<engine::GameObject> found = engine::GameObject::Find(OrbitTargetName);
  target = &found->transform();
  const Vector3 angles = transform().eulerAngles();
  yaw = angles.y;
  pitch = angles.x;
}

void MouseOrbitZoomScript::Update() {
  if (Input::GetMouseButton(0) || !target) return;
  const float dt = engine::Time::deltaTime();
  yaw += Input::GetAxis(MouseXAxisName) * xSpeed * dt;
  pitch -= Input::GetAxis(MouseYAxisName) * ySpeed * dt;
  distance -= Input::GetAxis(MouseWheelAxisName) * dt * static_cast<float>(zoomSpeed) * std::abs(distance);
  // A large wheel step (wheel x dt x zoomSpeed above 1) would carry the distance past zero and
  // flip the camera through the target, where the proportional zoom could never bring it back:
  // the floor keeps it in front.
  distance = std::max(distance, kMinDistance);
  pitch = ClampAngle(pitch, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  const Vector3 centre = target->position();
  PlaceOnOrbit(transform(), pitch, yaw, distance, {centre.x, centre.y + heightOffset, centre.z});
}

void MouseOrbitScript::Start() {
  LanguageScript::Start();
  const Vector3 angles = transform().eulerAngles();
  yaw = angles.y;
  pitch = angles.x;
  if (const auto body = GetComponent<engine::Rigidbody>()) body->set_freezeRotation(true);
}

void MouseOrbitScript::LateUpdate() {
  if (!target) return;
  constexpr float kStep = 0.02f;  // a fixed factor, not the frame time
  yaw += Input::GetAxis(MouseXAxisName) * xSpeed * kStep;
  pitch -= Input::GetAxis(MouseYAxisName) * ySpeed * kStep;
  pitch = ClampAngle(pitch, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  const float used = distance;
  distance = engine::Mathf::Clamp(distance + Input::GetAxis(MouseWheelAxisName), 1.5f, 5.0f);
  PlaceOnOrbit(transform(), pitch, yaw, used, target->position());
}

}  // namespace effects
