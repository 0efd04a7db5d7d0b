/*
 * Plans a route in the x-z plane around axis-aligned boxes taken from the registered colliders.
 * FindGroundPath gathers the grown boxes afresh on each call, moves both ends out of them, and
 * returns at once when the straight line between the ends is clear. Otherwise it makes nodes of
 * the two ends and the free box corners and searches them for the shortest way. Heights serve only
 * to choose the obstacles and are put back when points become Vector3. No state is kept between
 * calls.
 */
#include "platform/navigation/ground_paths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/object/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine::navigation {
namespace {

// An obstacle's box seen from above (x, z), grown by the agent's radius.
struct Area {
  float x0, z0, x1, z1;

  // Strict on every side, so a point on the edge counts as outside.
  [[nodiscard]] bool Inside(float x, float z) const { return x > x0 && x < x1 && z > z0 && z < z1; }
};

struct Point {
  float x, z;
};

constexpr float kAlong = 1e-4f;  // a cut shorter than this share of a segment does not block

// With feet at 0 and height 2, a box topping out at 0.3 is stepped over, one starting at 2.5 is
// walked under, and one from 0 to 1 blocks.
bool Stands(const Collider& collider, float feet, float height, const Transform* ignore) {
  if (collider.isTrigger || dynamic_cast<const CharacterController*>(&collider)) return false;
  if (const Rigidbody* body = collider.attachedRigidbody().Get(); body && !body->isKinematic) return false;
  // Tested in both directions, so colliders below `ignore` and those on its ancestors are left
  // out; the agent could otherwise block itself.
  if (ignore && (collider.transform().IsChildOf(*ignore) || ignore->IsChildOf(collider.transform())))
    return false;
  const Bounds box = collider.bounds();
  return box.max().y > feet + kStepHeight && box.min().y < feet + height;
}

std::vector<Area> Obstacles(float feet, float radius, float height, const Transform* ignore) {
  std::vector<Area> areas;
  for (const Collider* collider : detail::RegisteredColliders()) {
    if (!Stands(*collider, feet, height, ignore)) continue;
    const Bounds box = collider->bounds();
    areas.push_back({box.min().x - radius, box.min().z - radius, box.max().x + radius, box.max().z + radius});
  }
  return areas;
}

// Whether the segment a-b passes through the inside of `area` (running along its side does not).
bool Crosses(const Point& a, const Point& b, const Area& area) {
  // t0..t1 is the part of the segment within the ranges tested so far. From (0, 0) to (10, 0)
  // against x 4..6, z -1..1, the x axis gives 0.4..0.6, z leaves that alone, and the midpoint (5,
  // 0) is inside, so the segment crosses.
  float t0 = 0.0f;
  float t1 = 1.0f;
  const float d[2] = {b.x - a.x, b.z - a.z};
  const float start[2] = {a.x, a.z};
  const float low[2] = {area.x0, area.z0};
  const float high[2] = {area.x1, area.z1};
  for (int axis = 0; axis < 2; ++axis) {
    // Without movement on this axis the division below has no meaning: the segment lies within the
    // range throughout or misses the box.
    if (d[axis] == 0.0f) {
      if (!(start[axis] > low[axis] && start[axis] < high[axis])) return false;
      continue;
    }
    float enter = (low[axis] - start[axis]) / d[axis];
    float leave = (high[axis] - start[axis]) / d[axis];
    // A segment running toward lower values meets the high side first.
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    if (!(t1 - t0 > kAlong)) return false;
  }
  const float mid = 0.5f * (t0 + t1);
  return area.Inside(a.x + d[0] * mid, a.z + d[1] * mid);
}

bool Clear(const Point& a, const Point& b, const std::vector<Area>& areas) {
  return std::none_of(areas.begin(), areas.end(), [&](const Area& area) { return Crosses(a, b, area); });
}

// The nearest point just outside `area` from a point inside it.
Point Outside(const Point& p, const Area& area) {
  // For x 0..4, z 0..10 and the point (1, 5) the gaps are 1, 3, 5, 5, so it leaves through the low
  // x side to (-0.05, 5). On a tie the first side in this order wins.
  const float gaps[4] = {p.x - area.x0, area.x1 - p.x, p.z - area.z0, area.z1 - p.z};
  const int side = static_cast<int>(std::min_element(gaps, gaps + 4) - gaps);
  switch (side) {
    case 0: return {area.x0 - kCornerMargin, p.z};
    case 1: return {area.x1 + kCornerMargin, p.z};
    case 2: return {p.x, area.z0 - kCornerMargin};
    default: return {p.x, area.z1 + kCornerMargin};
  }
}

// Moves `p` out of every area it is in (one pass each, in order), noting each move.
Point LeaveAreas(Point p, const std::vector<Area>& areas, std::vector<Point>* moves) {
  for (const Area& area : areas)
    if (area.Inside(p.x, p.z)) {
      p = Outside(p, area);
      if (moves) moves->push_back(p);
    }
  return p;
}

bool InAny(const Point& p, const std::vector<Area>& areas) {
  return std::any_of(areas.begin(), areas.end(), [&](const Area& a) { return a.Inside(p.x, p.z); });
}

float Distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// Shortest way from nodes[0] to nodes[1] over the clear segments between nodes (Dijkstra on the
// visibility graph); the node indices after the start, or nothing when the goal is cut off.
std::vector<std::size_t> ShortestWay(const std::vector<Point>& nodes, const std::vector<Area>& areas) {
  const std::size_t n = nodes.size();
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<std::size_t> previous(n, n);
  std::vector<bool> done(n, false);
  cost[0] = 0.0f;
  for (;;) {
    std::size_t best = n;
    for (std::size_t i = 0; i < n; ++i)
      if (!done[i] && std::isfinite(cost[i]) && (best == n || cost[i] < cost[best])) best = i;
    if (best == n) return {};
    // Lengths are not negative, so once the goal is the cheapest open node no other way can
    // shorten it.
    if (best == 1) break;
    done[best] = true;
    for (std::size_t i = 0; i < n; ++i) {
      if (done[i]) continue;
      const float through = cost[best] + Distance(nodes[best], nodes[i]);
      // The cost is compared first because Clear goes through the areas.
      if (through < cost[i] && Clear(nodes[best], nodes[i], areas)) cost[i] = through, previous[i] = best;
    }
  }
  std::vector<std::size_t> way;
  // Follows the links back from the goal; the start is left out and, once reversed, the goal comes
  // last.
  for (std::size_t at = 1; at != 0; at = previous[at]) way.push_back(at);
  std::reverse(way.begin(), way.end());
  return way;
}

}  // namespace

std::vector<Vector3> FindGroundPath(const Vector3& from, const Vector3& to, float radius, float height,
                                    const Transform* ignore) {
  // A negative radius would shrink the boxes instead of growing them.
  const std::vector<Area> areas = Obstacles(from.y, std::max(0.0f, radius), height, ignore);
  std::vector<Point> exits;
  // The start's moves are kept because the agent must walk them; for the goal only the final place
  // matters.
  const Point start = LeaveAreas({from.x, from.z}, areas, &exits);
  const Point goal = LeaveAreas({to.x, to.z}, areas, nullptr);
  const Vector3 end(goal.x, to.y, goal.z);
  auto at = [&from](const Point& p) { return Vector3(p.x, from.y, p.z); };

  std::vector<Vector3> path;
  for (const Point& p : exits) path.push_back(at(p));
  if (Clear(start, goal, areas)) {
    path.push_back(end);
    return path;
  }
  // ShortestWay relies on this order: start at index 0, goal at index 1.
  std::vector<Point> nodes{start, goal};
  for (const Area& a : areas)
    for (const Point& corner : {Point{a.x0 - kCornerMargin, a.z0 - kCornerMargin},
                                Point{a.x1 + kCornerMargin, a.z0 - kCornerMargin},
                                Point{a.x1 + kCornerMargin, a.z1 + kCornerMargin},
                                Point{a.x0 - kCornerMargin, a.z1 + kCornerMargin}})
      if (!InAny(corner, areas)) nodes.push_back(corner);
  const std::vector<std::size_t> way = ShortestWay(nodes, areas);
  if (way.empty()) {
    path.push_back(end);
    return path;
  }
  // Stops short of the last index, the goal, because `end` has the height of `to` while at() would
  // give it the start's.
  for (std::size_t i = 0; i + 1 < way.size(); ++i) path.push_back(at(nodes[way[i]]));
  path.push_back(end);
  return path;
}

}  // namespace engine::navigation
