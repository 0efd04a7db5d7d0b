/*
 * Turns a closed list of waypoints into tables of positions and running distances, then finds the
 * point at a given distance by searching them. Prepare or DrawGizmos builds the tables, and
 * PositionAt, which SampleRoute calls twice, reads them and records its segment in the scratch
 * fields.
 */
#include "stock/route/looped_waypoint_route.h"

#include "platform/math/mathf.h"
#include "platform/render/gizmos.h"
#include "platform/runtime/exceptions.h"

namespace stock {

using engine::Vector3;

void LoopedWaypointRoute::Prepare() {
  waypointList.route = this;
  if (Waypoints().Length() >= 2) CachePositionsAndDistances();
  numPoints = Waypoints().Length();
}

// Sized from the waypoints themselves: numPoints is only set once the tables are built.
void LoopedWaypointRoute::CachePositionsAndDistances() {
  const int n = Waypoints().Length();
  points = engine::Array<Vector3>(n + 1);
  distances = engine::Array<float>(n + 1);
  float sum = 0.0f;
  // Runs one past the last waypoint so that entry n repeats waypoint 0: a square of side 10 gives
  // 0, 10, 20, 30, 40.
  for (int k = 0; k <= n; ++k) {
    const auto& a = Waypoints()[k % n];
    const auto& b = Waypoints()[(k + 1) % n];
    if (!a || !b) continue;  // a missing waypoint leaves zeros at its entry
    points[k] = a->position();
    distances[k] = sum;
    sum += (a->position() - b->position()).magnitude();
  }
}

void LoopedWaypointRoute::FailWithoutTables() const {
  throw engine::MissingReferenceError("The route '" + name() + "' has no tables: it needs two waypoints");
}

Vector3 LoopedWaypointRoute::PositionAt(float distance) {
  if (distances.Length() == 0 || numPoints < 2) FailWithoutTables();
  const int n = numPoints;
  if (length_ == 0.0f) length_ = distances[distances.Length() - 1];
  const float d = engine::Mathf::Repeat(distance, length_);

  // On a square of side 10, distance 15 stops at point 2, so p1 is 1 and t is 0.5. At 0 the search
  // stops at once, p1 wraps to the last waypoint and t comes out as 1, which still lands on
  // waypoint 0.
  int point = 0;
  while (point < n && d > distances[point]) ++point;
  const int p1 = (point - 1 + n) % n;
  const float t = engine::Mathf::InverseLerp(distances[p1], distances[point], d);
  segmentFraction = t;
  if (smoothRoute) {
    // Indices wrap because the control points may lie across the seam: at 35 on that square they
    // are 2, 3, 0, 1.
    const int p0 = (point - 2 + n) % n;
    const int p3 = (point + 1) % n;
    const int p2 = point % n;
    const int indices[4] = {p0, p1, p2, p3};
    for (int i = 0; i < 4; ++i) {
      segmentIndices[i] = indices[i];
      controlPoints[i] = points[indices[i]];
    }
    return CatmullRom(controlPoints[0], controlPoints[1], controlPoints[2], controlPoints[3], t);
  }
  segmentIndices[1] = p1;
  segmentIndices[2] = point;
  return points[p1] + (points[point] - points[p1]) * t;
}

Vector3 LoopedWaypointRoute::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                        const Vector3& p3, float t) {
  // The curve passes through p1 at t 0 and p2 at t 1; p0 and p3 only shape the bend.
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

RoutePoint LoopedWaypointRoute::SampleRoute(float distance) {
  const Vector3 here = PositionAt(distance);
  // This second query leaves the scratch fields describing the look-ahead point, not the one asked
  // for.
  const Vector3 ahead = PositionAt(distance + kDirectionLookAhead);
  return RoutePoint{here, (ahead - here).normalized()};
}

void LoopedWaypointRoute::DrawGizmos(bool selected) {
  const int n = Waypoints().Length();
  if (n < 2) return;
  numPoints = n;
  CachePositionsAndDistances();
  length_ = distances[n];
  engine::Gizmos::color = selected ? engine::Color::yellow : engine::Color(1.0f, 1.0f, 0.0f, 0.5f);
  if (smoothRoute) {
    const int pieces = engine::Mathf::Max(1, static_cast<int>(editorVisualisationSubsteps));
    Vector3 from = points[0];
    for (int k = 1; k <= pieces; ++k) {
      // The last piece wraps to distance 0, which closes the loop at waypoint 0.
      const Vector3 to = PositionAt(length_ * static_cast<float>(k) / static_cast<float>(pieces));
      engine::Gizmos::DrawLine(from, to);
      from = to;
    }
  } else {
    for (int k = 0; k < n; ++k) engine::Gizmos::DrawLine(points[k], points[k + 1]);
  }
}

}  // namespace stock
