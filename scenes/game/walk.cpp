// Game scene: the walk of the second special area. Its dog stands at waypoint 1 of a five-point
// path; the walk focus sends it out to waypoint 5, the controller's tutorial brings it back.

#include <array>
#include <string>

#include "platform/animation/animator.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"
#include "tasks/common/task_names.h"
#include "tasks/walk/pet_waypoint_mover.h"

namespace scenes::game_scene {

using engine::Vector3;

namespace {

constexpr std::array<Vector3, tasks::PetWaypointMover::kWalkEnd> kWalkPoints = {{
    {-3, 0, -2},
    {-3, 0, 4},
    {0, 0, 7},
    {3, 0, 4},
    {3, 0, -2},
}};

}  // namespace

void BuildWalkRoute(game::MainGameController& /*c*/) {
  GameObject& walk = Node("WalkRoute", nullptr, kSpecialArea);
  auto& mover = walk.AddComponent<tasks::PetWaypointMover>();
  mover.waypoints = engine::Array<engine::Ref<GameObject>>(static_cast<int>(kWalkPoints.size()));
  for (std::size_t i = 0; i < kWalkPoints.size(); ++i)
    mover.waypoints[static_cast<int>(i)] = Node("WalkPoint" + std::to_string(i + 1), &walk, kWalkPoints[i]);

  GameObject& dog = Node("WalkDog", &walk, kWalkPoints[0]);
  auto& animator = dog.AddComponent<engine::Animator>();
  animator.AddState("WalkDog" + std::string(tasks::IdleStateSuffix), 2.0f, true);
  animator.AddParameter(std::string(tasks::WalkBlendParam), engine::AnimatorParameterType::Float);
  animator.AddParameter(std::string(tasks::PoseParam), engine::AnimatorParameterType::Int);
  animator.AddParameter(std::string(tasks::SpeedParam), engine::AnimatorParameterType::Float);
  mover.pet = dog;
}

}  // namespace scenes::game_scene
