#pragma once
// A navigation-mesh agent, headless: there is no navigation mesh, so the path to the destination
// is the straight line to it. Each frame (after Update, see navigation_service.h) an agent with a
// path that is not stopped moves toward its destination at `speed`, never past it, and stops once
// it is within `stoppingDistance`. Acceleration is not simulated: the agent moves at full speed
// or not at all.
//
// The agent's simulated position is `nextPosition`. With updatePosition (the default) it follows
// the transform at the start of every step (so moving the object moves the agent) and is written
// back to it; without, the transform is left where it is. With updateRotation the object turns
// about the vertical axis toward its motion at `angularSpeed`.

#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace engine {

class NavMeshAgent final : public Behaviour {
 public:
  ENGINE_COMPONENT(NavMeshAgent)

  float speed = 3.5f;             // world units per second
  float angularSpeed = 120.0f;    // degrees per second
  float acceleration = 8.0f;      // stored only
  float stoppingDistance = 0.0f;  // world units
  bool updatePosition = true;
  bool updateRotation = true;
  bool isStopped = false;  // holds the agent where it is, keeping its path

  // The point the path leads to; the agent's own position until one is set.
  [[nodiscard]] Vector3 destination() const noexcept { return destination_; }
  void set_destination(const Vector3& point) { SetDestination(point); }
  // Sets the destination and makes the path at once (headless: always found, so true).
  bool SetDestination(const Vector3& point);
  // Drops the path: the agent stands, remainingDistance is 0.
  void ResetPath();
  [[nodiscard]] bool hasPath() const noexcept { return hasPath_; }
  // Paths are made at once.
  [[nodiscard]] bool pathPending() const noexcept { return false; }

  // Straight-line distance from nextPosition to the destination; 0 without a path.
  [[nodiscard]] float remainingDistance() const;
  // The motion of the last step, world units per second.
  [[nodiscard]] Vector3 velocity() const noexcept { return velocity_; }
  // Where the agent wants to go: toward the destination at `speed` while it has a path, is not
  // stopped and is outside the stopping distance; zero otherwise.
  [[nodiscard]] Vector3 desiredVelocity() const;

  [[nodiscard]] Vector3 nextPosition() const noexcept { return nextPosition_; }
  void set_nextPosition(const Vector3& position);
  // Moves the agent by `offset` at once (and the transform, with updatePosition); the path stays.
  void Move(const Vector3& offset);
  // Puts the agent (and its transform) at `position` and drops its path; true.
  bool Warp(const Vector3& position);

  // One step of `deltaTime` seconds (the navigation service calls it).
  void Step(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector3 destination_;
  Vector3 nextPosition_;
  Vector3 velocity_;
  bool hasPath_ = false;
};

}  // namespace engine
