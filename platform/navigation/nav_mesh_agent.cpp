/*
 * Walks an agent along the corners that FindGroundPath returns. SetDestination fills corners_, and
 * Step uses them up from the front while it moves nextPosition_ and, if asked to, the transform.
 * The transform wins when something else has moved it: Step adopts its position and makes the path
 * again. An agent is registered with the navigation service only while enabled.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <algorithm>

#include "platform/math/quaternion.h"
#include "platform/navigation/ground_paths.h"
#include "platform/navigation/navigation_service.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/rigidbody.h"

namespace engine {

bool NavMeshAgent::SetDestination(const Vector3& point) {
  destination_ = point;
  hasPath_ = true;
  MakePath();
  return true;
}

// Starts from nextPosition_, so that must be current before the call. Passing the agent's own
// transform keeps its colliders from counting as obstacles.
void NavMeshAgent::MakePath() {
  corners_ = navigation::FindGroundPath(nextPosition_, destination_, radius, height, &transform());
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  corners_.clear();
  velocity_ = Vector3::zero;
}

// Measured along the corners, not straight: from (0, 0, 0) over (3, 0, 0) to (3, 0, 4) it is 3 + 4
// = 7.
float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0.0f;
  float sum = 0.0f;
  Vector3 from = nextPosition_;
  for (const Vector3& corner : corners_) {
    sum += Vector3::Distance(from, corner);
    from = corner;
  }
  return sum;
}

Vector3 NavMeshAgent::steeringTarget() const {
  return hasPath_ && !corners_.empty() ? corners_.front() : nextPosition_;
}

Vector3 NavMeshAgent::desiredVelocity() const {
  if (!hasPath_ || isStopped || remainingDistance() <= stoppingDistance) return Vector3::zero;
  const Vector3 toCorner = steeringTarget() - nextPosition_;
  return toCorner.normalized() * std::max(0.0f, speed);
}

void NavMeshAgent::set_nextPosition(const Vector3& position) {
  nextPosition_ = position;
  // With updatePosition set the transform has to follow, or the next Step would go back to its old
  // position.
  if (updatePosition) transform().set_position(position);
}

void NavMeshAgent::Move(const Vector3& offset) { set_nextPosition(nextPosition_ + offset); }

bool NavMeshAgent::Warp(const Vector3& position) {
  // Dropping the path first matters, as its corners were made for the old place.
  ResetPath();
  nextPosition_ = position;
  transform().set_position(position);
  return true;
}

bool NavMeshAgent::MovedByBody() const {
  const Ref<Rigidbody> body = gameObject().GetComponentInParent<Rigidbody>();
  return body && !body->isKinematic;
}

void NavMeshAgent::Step(float deltaTime) {
  const Vector3 start = nextPosition_;
  if (updatePosition && transform().position() != start) {
    nextPosition_ = transform().position();
    if (hasPath_) MakePath();
  }
  velocity_ = Vector3::zero;
  if (!(deltaTime > 0.0f)) return;
  if (updatePosition && MovedByBody()) {
    // The body does the moving here, so the velocity is measured: from x = 1 to x = 1.2 in 0.1 s
    // gives 2.
    velocity_ = (nextPosition_ - start) / deltaTime;
    return;
  }
  if (!hasPath_ || isStopped) return;
  const float left = remainingDistance();
  if (left <= stoppingDistance) return;
  float step = std::min(std::max(0.0f, speed) * deltaTime, left);
  const Vector3 from = nextPosition_;
  Vector3 at = from;
  // Distance left over at a corner carries on to the next. With a step of 5 and gaps of 3 and 4,
  // the agent passes the first corner and goes 2 / 4 of the way to the second.
  while (step > 0.0f && !corners_.empty()) {
    const Vector3 corner = corners_.front();
    const float gap = Vector3::Distance(at, corner);
    if (gap > step) {
      at += (corner - at) * (step / gap);
      break;
    }
    at = corner;
    step -= gap;
    // The last corner stays, so steeringTarget still gives the goal after arrival.
    if (corners_.size() > 1)
      corners_.erase(corners_.begin());
    else
      break;
  }
  velocity_ = (at - from) / deltaTime;
  nextPosition_ = at;
  if (updatePosition) transform().set_position(at);
  if (updateRotation) {
    const Vector3 flat(velocity_.x, 0.0f, velocity_.z);
    // A purely vertical or zero move gives no heading to turn to.
    if (flat.sqrMagnitude() > 0.0f)
      transform().set_rotation(Quaternion::RotateTowards(
          transform().rotation(), Quaternion::LookRotation(flat), std::max(0.0f, angularSpeed) * deltaTime));
  }
}

void NavMeshAgent::OnEnable() {
  nextPosition_ = transform().position();
  // A destination with a path is kept, since OnDisable does not clear it.
  if (!hasPath_) destination_ = nextPosition_;
  detail::RegisterAgent(*this);
}

void NavMeshAgent::OnDisable() {
  velocity_ = Vector3::zero;
  detail::UnregisterAgent(*this);
}

}  // namespace engine
