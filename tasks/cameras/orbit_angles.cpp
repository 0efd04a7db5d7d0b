/*
 * Undoes at most one full turn before clamping: within -20..80, 370 gives 10 and 800 gives 80.
 */
#include "tasks/cameras/orbit_angles.h"

#include "platform/math/mathf.h"

namespace tasks {

float ClampOrbitAngle(float angle, float minimum, float maximum) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return engine::Mathf::Clamp(angle, minimum, maximum);
}

}  // namespace tasks
