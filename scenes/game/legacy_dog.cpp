// Game scene: the dog of the animation task, animated by the legacy animation component. While
// the task runs it walks to the waypoint of the selected area, then on from one yard point to the
// next. Its waypoints: one in front of each area's slot (0 to 9), the home view's foot (10), then
// six points around the yard (11 to 16).

#include <cmath>
#include <string>

#include "platform/animation/animation.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_layout.h"
#include "scenes/game/scene_parts.h"
#include "tasks/presentation/legacy_animation_driver.h"
#include "tasks/presentation/presentation_names.h"

namespace scenes::game_scene {

namespace {

constexpr int kAreaWaypoints = 10;
constexpr int kYardWaypoints = 6;
constexpr float kYardRadius = 14.0f;
constexpr float kWalkClipSeconds = 1.0f;
constexpr float kRunClipSeconds = 0.6f;

}  // namespace

void BuildLegacyDog() {
  GameObject& route = Node("LegacyDogWaypoints");
  for (int i = 0; i < kAreaWaypoints; ++i)
    Node("LegacyDogWaypoint" + std::to_string(i), &route, SlotPosition(i) + Vector3{0, 0, -2});
  Node("LegacyDogWaypoint" + std::to_string(kAreaWaypoints), &route, Vector3{kHomeView.x, 0, kHomeView.z});
  for (int i = 0; i < kYardWaypoints; ++i) {
    const float angle = static_cast<float>(i) * 6.2831853f / kYardWaypoints;
    Node("LegacyDogWaypoint" + std::to_string(kAreaWaypoints + 1 + i), &route,
         kWorldOrigin + Vector3{kYardRadius * std::cos(angle), 0, -8 + kYardRadius * 0.5f * std::sin(angle)});
  }

  GameObject& dog = Node("LegacyDog", nullptr, kWorldOrigin + Vector3{0, 0, -8});
  auto& animation = dog.AddComponent<engine::Animation>();
  animation.AddClip(std::string(tasks::DriverClipA), kWalkClipSeconds, true);
  animation.AddClip(std::string(tasks::DriverClipB), kRunClipSeconds, true);
  auto& driver = dog.AddComponent<tasks::LegacyAnimationDriver>();
  for (int i = 0; i < route.transform().childCount(); ++i)
    driver.waypoints.Add(route.transform().GetChild(i).gameObject());
}

}  // namespace scenes::game_scene
