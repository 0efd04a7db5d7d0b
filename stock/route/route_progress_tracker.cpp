/*
 * Follows an object's progress along a route and places a target ahead of it. Reset sets the
 * starting state, and Update moves the target first and the progress afterwards, so in the smooth
 * style a gain in progress reaches the target one frame later. The route needs its tables before
 * Update queries it.
 */
#include "stock/route/route_progress_tracker.h"

#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/render/gizmos.h"

namespace stock {

using engine::Vector3;

void RouteProgressTracker::Start() {
  if (!target) target = engine::GameObject::Create(name() + std::string(TrackerTargetNameSuffix)).transform();
  Reset();
}

void RouteProgressTracker::Reset() {
  progressDistance = 0.0f;
  progressNum = 0;
  lastPosition = transform().position();
  if (progressStyle == ProgressStyle::PointToPoint) {
    const auto& first = route->Waypoints()[0];
    target->set_position(first->position());
    target->set_rotation(first->rotation());
  }
}

void RouteProgressTracker::Update() {
  const Vector3 position = transform().position();
  if (progressStyle == ProgressStyle::SmoothAlongRoute) {
    const float dt = engine::Time::deltaTime();
    // The frame time doubles as the blend weight, so speed settles gradually: from 0 with the
    // object moving at 10, a frame of 0.02 gives 0.2. The guard keeps a zero frame time from
    // dividing.
    if (dt > 0.0f) speed = engine::Mathf::Lerp(speed, (lastPosition - position).magnitude() / dt, dt);
    // At speed 20 the default settings put the target 5 + 2 = 7 ahead, facing as the route does 10
    // + 4 = 14 ahead.
    target->set_position(
        route->SampleRoute(progressDistance + lookAheadForTargetOffset + lookAheadForTargetFactor * speed)
            .position);
    target->set_rotation(engine::Quaternion::LookRotation(
        route->SampleRoute(progressDistance + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed)
            .direction));
    AdvanceProgress(0.5f);
  } else {
    const auto& waypoints = route->Waypoints();
    // The walk steps through the waypoints as they are now: with fewer than two it fails as the
    // route's queries do, before it would step through none.
    if (waypoints.Length() < 2) route->FailWithoutTables();
    if ((target->position() - position).magnitude() < pointToPointThreshold)
      progressNum = (progressNum + 1) % waypoints.Length();
    const auto& next = waypoints[progressNum];
    target->set_position(next->position());
    target->set_rotation(next->rotation());
    AdvanceProgress(1.0f);
  }
  lastPosition = position;
}

void RouteProgressTracker::AdvanceProgress(float share) {
  progressPoint = route->SampleRoute(progressDistance);
  const Vector3 delta = progressPoint.position - transform().position();
  // A negative product means the progress point lies behind the object; 4 units past it with a
  // share of 0.5 adds 2.
  if (Vector3::Dot(delta, progressPoint.direction) < 0.0f) progressDistance += delta.magnitude() * share;
}

void RouteProgressTracker::OnDrawGizmos() const {
  // Before Start there may be no target to draw.
  if (!target) return;
  engine::Gizmos::color = engine::Color::green;
  engine::Gizmos::DrawLine(transform().position(), target->position());
  engine::Gizmos::DrawWireSphere(progressPoint.position, 1.0f);
  engine::Gizmos::color = engine::Color::yellow;
  engine::Gizmos::DrawLine(target->position(), target->position() + target->forward());
}

}  // namespace stock
