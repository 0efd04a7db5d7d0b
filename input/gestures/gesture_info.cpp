/*
 * Derives world, angle and screen values from a report's stored position and swipe vector without
 * changing the report. Camera and screen size are read at the time of the call, so a report kept
 * for later can give different results.
 */
#include "input/gestures/gesture_info.h"

#include <cmath>

#include "input/gestures/touch_gesture_engine.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"

namespace input {

engine::Vector3 GestureInfo::GetTouchToWorldPoint(float depth, bool worldDepth) const {
  const engine::Ref<engine::Camera> camera = TouchGestureEngine::PickCamera();
  float z = depth;
  // With the camera at z = -10, a world depth of 0 becomes a distance of 10.
  if (worldDepth) z = depth - camera->transform().position().z;
  return camera->ScreenToWorldPoint(engine::Vector3(position.x, position.y, z));
}

float GestureInfo::GetSwipeOrDragAngle() const {
  const engine::Vector2 n = swipeVector.normalized();
  return std::atan2(n.y, n.x) * kGestureRadToDeg;
}

bool GestureInfo::IsInRect(bool guiSpace, const engine::Rect& rect) const {
  const engine::Rect area = guiSpace ? FlipGuiRect(rect, static_cast<float>(engine::Screen::height())) : rect;
  return area.Contains(position);
}

engine::Vector2 GestureInfo::NormalizedPosition() const {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  return {position.x * (100.0f / w) / 100.0f, position.y * (100.0f / h) / 100.0f};
}

engine::Rect FlipGuiRect(const engine::Rect& rect, float screenHeight) {
  return {rect.x, screenHeight - rect.y - rect.height, rect.width, rect.height};
}

}  // namespace input
