#pragma once
// LoopedWaypointRoute: a closed route through an ordered list of waypoint transforms (the last
// one leads back to the first). It measures the route once, when it wakes, and then answers where
// the point at distance d along the loop lies and which way the route runs there, on straight
// segments or on a uniform Catmull-Rom spline through the waypoints. Distances wrap into one loop.
//
// - Tables (built in Awake, so before any tracker's Start asks): entry k of `points` and
//   `distances` is waypoint k mod n and the route distance from waypoint 0 to it; entry n is
//   waypoint 0 again at the full loop length. Waypoints moved later are not measured again.
// - `Length` is taken from the tables at the first position query.
// - A route with fewer than two waypoints builds no tables; every query on it then throws
//   MissingReferenceError, which ends the caller's message. So does one prepared again with
//   fewer: the tables of its old waypoints answer nothing.
// - Editor drawing (Gizmos): the loop in yellow when selected, else half-transparent yellow, along
//   the spline in editorVisualisationSubsteps pieces from waypoint 0 when smooth, else straight
//   from waypoint to waypoint. It measures the waypoints again first, where they are now.

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "platform/runtime/checked.h"

namespace stock {

struct RoutePoint {
  engine::Vector3 position;
  engine::Vector3 direction;  // unit length
};

struct WaypointList {
  engine::Ref<engine::Script> route;                    // the LoopedWaypointRoute that owns the list
  engine::Array<engine::Ref<engine::Transform>> items;  // in route order
};

class LoopedWaypointRoute final : public engine::Script {
 public:
  ENGINE_COMPONENT(LoopedWaypointRoute)

  // How far ahead SampleRoute looks for the direction, in route units.
  static constexpr float kDirectionLookAhead = 0.1f;

  WaypointList waypointList;
  bool smoothRoute = true;
  int numPoints = 0;
  engine::Array<engine::Vector3> points;
  engine::Array<float> distances;
  float editorVisualisationSubsteps = 100.0f;

  // Scratch of the last position query.
  int segmentIndices[4] = {0, 0, 0, 0};
  float segmentFraction = 0.0f;
  engine::Vector3 controlPoints[4];

  [[nodiscard]] float Length() const noexcept { return length_; }
  [[nodiscard]] const engine::Array<engine::Ref<engine::Transform>>& Waypoints() const noexcept {
    return waypointList.items;
  }

  void Awake() override { Prepare(); }
  void Prepare();
  // Throws the MissingReferenceError of a route without tables (fewer than two waypoints).
  [[noreturn]] void FailWithoutTables() const;

  [[nodiscard]] RoutePoint SampleRoute(float distance);
  [[nodiscard]] engine::Vector3 PositionAt(float distance);
  [[nodiscard]] static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                                  const engine::Vector3& p2, const engine::Vector3& p3,
                                                  float t);

  // The editor's gizmo messages.
  void OnDrawGizmos() { DrawGizmos(false); }
  void OnDrawGizmosSelected() { DrawGizmos(true); }
  void DrawGizmos(bool selected);

 private:
  void CachePositionsAndDistances();

  float length_ = 0.0f;
};

}  // namespace stock
