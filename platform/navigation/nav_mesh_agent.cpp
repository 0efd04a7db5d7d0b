#include "platform/navigation/nav_mesh_agent.h"

#include <algorithm>

#include "platform/math/quaternion.h"
#include "platform/navigation/navigation_service.h"
#include "platform/object/transform.h"

namespace engine {

bool NavMeshAgent::SetDestination(const Vector3& point) {
  destination_ = point;
  hasPath_ = true;
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  velocity_ = Vector3::zero;
}

float NavMeshAgent::remainingDistance() const {
  return hasPath_ ? Vector3::Distance(nextPosition_, destination_) : 0.0f;
}

Vector3 NavMeshAgent::desiredVelocity() const {
  if (!hasPath_ || isStopped) return Vector3::zero;
  const Vector3 toGoal = destination_ - nextPosition_;
  if (toGoal.magnitude() <= stoppingDistance) return Vector3::zero;
  return toGoal.normalized() * std::max(0.0f, speed);
}

void NavMeshAgent::set_nextPosition(const Vector3& position) {
  nextPosition_ = position;
  if (updatePosition) transform().set_position(position);
}

void NavMeshAgent::Move(const Vector3& offset) { set_nextPosition(nextPosition_ + offset); }

bool NavMeshAgent::Warp(const Vector3& position) {
  ResetPath();
  nextPosition_ = position;
  transform().set_position(position);
  return true;
}

void NavMeshAgent::Step(float deltaTime) {
  if (updatePosition) nextPosition_ = transform().position();
  velocity_ = Vector3::zero;
  if (!hasPath_ || isStopped || !(deltaTime > 0.0f)) return;
  const Vector3 start = nextPosition_;
  const Vector3 toGoal = destination_ - start;
  const float distance = toGoal.magnitude();
  if (distance <= stoppingDistance) return;
  const float step = std::max(0.0f, speed) * deltaTime;
  const Vector3 next = step >= distance ? destination_ : start + toGoal * (step / distance);
  velocity_ = (next - start) / deltaTime;
  nextPosition_ = next;
  if (updatePosition) transform().set_position(next);
  if (updateRotation) {
    const Vector3 flat(toGoal.x, 0.0f, toGoal.z);
    if (flat.sqrMagnitude() > 0.0f)
      transform().set_rotation(Quaternion::RotateTowards(
          transform().rotation(), Quaternion::LookRotation(flat), std::max(0.0f, angularSpeed) * deltaTime));
  }
}

void NavMeshAgent::OnEnable() {
  nextPosition_ = transform().position();
  if (!hasPath_) destination_ = nextPosition_;
  detail::RegisterAgent(*this);
}

void NavMeshAgent::OnDisable() {
  velocity_ = Vector3::zero;
  detail::UnregisterAgent(*this);
}

}  // namespace engine
