#pragma once
// Paths over flat ground around the obstacles standing on it, for the navigation agents. There is
// no baked navigation mesh: the obstacles are found in the physics when a path is made.
//
// - An obstacle is a collider taking part in the physics that is neither a trigger nor moved by a
//   non-kinematic rigidbody, nor a character controller, nor under `ignore`, and whose world box
//   rises above the agent's feet by more than kStepHeight and starts below its head (the feet
//   height plus `height`). The ground under the agent is therefore no obstacle, nor is a beam
//   high enough to walk under.
// - Each obstacle blocks its box seen from above, grown by the agent's radius. The path is the
//   shortest way through the corners of those boxes (just outside them) from `from` to `to`.
// - A start inside a grown box leaves it by the nearest side first; a goal inside one is moved to
//   the nearest point outside it (the agent goes as near as it can).
// - Corners lie at the start's height; the last point is the goal (moved, keeping its height).
//   When every way is blocked the path is the straight line to the goal.

#include <vector>

#include "platform/math/vector.h"

namespace engine {

class Transform;

namespace navigation {

inline constexpr float kStepHeight = 0.4f;     // world units an agent steps over
inline constexpr float kCornerMargin = 0.05f;  // how far outside a grown box its corners lie

// The points to pass after `from`, the last one the (reachable) goal.
[[nodiscard]] std::vector<Vector3> FindGroundPath(const Vector3& from, const Vector3& to, float radius,
                                                  float height, const Transform* ignore);

}  // namespace navigation
}  // namespace engine
