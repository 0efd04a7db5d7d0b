/*
 * Moves, zooms and rolls the camera by comparing this frame's touches with those stored from the
 * frame before. Update picks a handler by the touch count; the handler applies the change only if
 * the stored state has the same number of fingers, then stores its own positions for the next
 * frame. Steps on the screen become world steps through WorldOffset, so they follow the current
 * roll.
 */
#include "tasks/cameras/pinch_pan_camera.h"

#include <cmath>

#include "game/common/scene_access.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/object/transform.h"
#include "platform/render/camera.h"

namespace tasks {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// Radians to degrees as the roll converts them.
constexpr float kRadiansPerDegree = 0.017453292f;

engine::Camera& CameraOf(const engine::GameObject& object) {
  return game::Require<engine::Camera>(object, "Camera");
}

}  // namespace

Vector3 PinchPanCamera::WorldOffset(const Vector2& v) const {
  return transform().TransformDirection({v.x, v.y, 0.0f});
}

void PinchPanCamera::Update() {
  const int touches = Input::touchCount();
  if (touches == 0) {
    lastTouchPositions = {};
    return;
  }
  if (touches == 1)
    OneFinger(Input::GetTouch(0).position);
  else
    TwoFingers(Input::GetTouch(0).position, Input::GetTouch(1).position);
}

void PinchPanCamera::OneFinger(const Vector2& p) {
  if (lastTouchPositions[0] && !lastTouchPositions[1]) {
    const engine::Camera& camera = CameraOf(gameObject());
    // The view is twice orthographicSize high: size 5 on 1000 pixels gives 0.01 units per pixel,
    // so a 100-pixel drag moves 1 unit.
    const float scale = camera.orthographicSize / static_cast<float>(camera.pixelHeight()) * 2.0f;
    transform().set_position(transform().position() + WorldOffset((*lastTouchPositions[0] - p) * scale));
  }
  lastTouchPositions = {p, std::nullopt};
}

void PinchPanCamera::TwoFingers(const Vector2& p0, const Vector2& p1) {
  const Vector2 v = p0 - p1;
  const float d = v.magnitude();
  if (lastTouchPositions[1]) {
    engine::Camera& camera = CameraOf(gameObject());
    const Vector2 screen(static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()));
    const float size = camera.orthographicSize;
    // Moves the camera onto the scene point under the old centre. The sum of both touches minus
    // the screen is twice the centre's offset from the middle, hence no factor 2.
    transform().set_position(
        transform().position() +
        WorldOffset((*lastTouchPositions[0] + *lastTouchPositions[1] - screen) * size / screen.y));
    float newSize = size;
    if (d >= kMinimumPinchDistance && lastPinchDistance >= kMinimumPinchDistance) {
      // The cross product over both lengths is the sine of the twist. Rounding can push it just
      // past 1, where asin would give NaN. From (100, 0) to (0, 100) it is -1, a roll of -90
      // degrees.
      const float s = engine::Mathf::Clamp(
          (lastPinchVector.y * v.x - lastPinchVector.x * v.y) / lastPinchDistance / d, -1.0f, 1.0f);
      const float angle = std::asin(s) / kRadiansPerDegree;
      transform().set_localRotation(transform().localRotation() *
                                    engine::Quaternion::Euler(0.0f, 0.0f, angle));
      // Fingers spreading from 100 to 200 pixels halve the size, 5 to 2.5.
      newSize = size * lastPinchDistance / d;
      camera.orthographicSize = newSize;
    }
    // Has to follow the roll and the zoom: it uses the new rotation and size to bring the held
    // point under the new centre.
    transform().set_position(transform().position() - WorldOffset((p0 + p1 - screen) * newSize / screen.y));
  }
  lastTouchPositions = {p0, p1};
  lastPinchVector = v;
  lastPinchDistance = d;
}

}  // namespace tasks
