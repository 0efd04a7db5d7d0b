#pragma once
// A navigation-mesh agent, headless: there is no baked mesh, so the path to the destination goes
// over the ground around the static obstacles standing on it (ground_paths.h), made at once when
// the destination is set. Each frame (after Update, see navigation_service.h) an agent with a path
// that is not stopped moves along it at `speed`, never past the destination, and stops once it is
// within `stoppingDistance` (measured along the path). Acceleration is not simulated: the agent
// moves at full speed or not at all.
//
// The agent's simulated position is `nextPosition`. With updatePosition (the default) agent and
// object stay together:
//   - an object nothing else moves is moved by the agent along its path (written to the
//     transform each step);
//   - an object that physics moves (a non-kinematic rigidbody on it or a parent) is left to its
//     body: the agent only steers, through desiredVelocity, and takes the object's position as its
//     own at each step. So a character that drives its body from desiredVelocity moves once, by
//     its own rules, never by the agent on top.
// Whenever the object was moved by something else since the agent's last step, the path is made
// again from where it now is. Without updatePosition the transform is left where it is and the
// agent moves on its own. With updateRotation the object turns about the vertical axis toward its
// motion at `angularSpeed`.

#include <vector>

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
  float radius = 0.5f;            // how far the path keeps from obstacles, world units
  float height = 2.0f;            // obstacles starting higher than this above the feet are walked under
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

  // Distance along the path from nextPosition to its end; 0 without a path.
  [[nodiscard]] float remainingDistance() const;
  // The next corner of the path (the destination on a straight way); nextPosition without a path.
  [[nodiscard]] Vector3 steeringTarget() const;
  // The corners still to pass, the last one the end of the path.
  [[nodiscard]] const std::vector<Vector3>& corners() const noexcept { return corners_; }
  // The motion of the last step, world units per second.
  [[nodiscard]] Vector3 velocity() const noexcept { return velocity_; }
  // Where the agent wants to go: toward the steering target at `speed` while it has a path, is not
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
  void MakePath();
  // Whether a non-kinematic rigidbody moves the object.
  [[nodiscard]] bool MovedByBody() const;

  std::vector<Vector3> corners_;
  Vector3 destination_;
  Vector3 nextPosition_;
  Vector3 velocity_;
  bool hasPath_ = false;
};

}  // namespace engine
