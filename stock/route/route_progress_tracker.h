#pragma once
// RouteProgressTracker: sits on an object that moves along a LoopedWaypointRoute (steered by
// other code), measures how far along the route it has come, and keeps a target object ahead of
// it on the route for the steering to aim at.
//
// - SmoothAlongRoute: the target runs lookAheadForTargetOffset + lookAheadForTargetFactor * speed
//   ahead of the progress point, turned along the route further ahead; progress grows by half
//   of how far the object is past the progress point, each frame.
// - PointToPoint: the target sits on a waypoint and moves to the next one (after the last: the
//   first) once the object comes within pointToPointThreshold; progress grows by the full amount
//   the object is past the progress point. The speed is not measured in this style.
// - On a route of fewer than two waypoints every update fails, in either style, with the route's
//   MissingReferenceError (which ends the message, not the program).
// - Progress only grows; laps add up in progressDistance and the route wraps every query.
// - Without a target the tracker makes one at Start, named after its object with
//   TrackerTargetNameSuffix, standing in the scene on its own.
// - Speed starts from the object's own position (at Start and on Reset), so the first frame does
//   not measure the distance from the origin.
// - Editor drawing (OnDrawGizmos, once it has its target): a green line from the object to the
//   target, a wire sphere of radius 1 at the progress point, a yellow line along the target's
//   forward axis.

#include <string_view>

#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "stock/route/looped_waypoint_route.h"

namespace stock {

inline constexpr std::string_view TrackerTargetNameSuffix = " Target";

enum class ProgressStyle : int { SmoothAlongRoute = 0, PointToPoint = 1 };

class RouteProgressTracker final : public engine::Script {
 public:
  ENGINE_COMPONENT(RouteProgressTracker)

  engine::Ref<LoopedWaypointRoute> route;
  float lookAheadForTargetOffset = 5.0f;  // route units
  float lookAheadForTargetFactor = 0.1f;  // seconds (route units per unit of speed)
  float lookAheadForSpeedOffset = 10.0f;
  float lookAheadForSpeedFactor = 0.2f;
  ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
  float pointToPointThreshold = 4.0f;  // world units
  RoutePoint progressPoint;
  engine::Ref<engine::Transform> target;
  float progressDistance = 0.0f;
  int progressNum = 0;
  engine::Vector3 lastPosition;
  float speed = 0.0f;  // units per second, smoothed

  void Start() override;
  void Update() override;
  void Reset();
  void OnDrawGizmos() const;

 private:
  // Moves the progress on when the object is past the progress point; `share` of that distance.
  void AdvanceProgress(float share);
};

}  // namespace stock
