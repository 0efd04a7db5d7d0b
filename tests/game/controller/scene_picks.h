#pragma once
// Picking in the loaded game scene as a player does: the mouse goes down over a pick object (the
// centre of its collider, seen from the main camera) and comes up the next frame; the scene's
// task scene controller makes the pick.

#include <string>
#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "platform/input/input_feed.h"
#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "tasks/common/task_names.h"

namespace game::testing {

// The screen point over the named object's collider.
inline engine::Vector2 ScreenPointOf(std::string_view objectName) {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Find(objectName);
  const engine::Vector3 centre = object->GetComponent<engine::Collider>()->bounds().center;
  const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(centre);
  return {screen.x, screen.y};
}

inline void TapPick(engine::testing::HeadlessWorld& world, std::string_view objectName) {
  engine::InputFeed::SetMousePosition(ScreenPointOf(objectName));
  engine::InputFeed::SetMouseButton(0, true);
  world.Step();
  engine::InputFeed::SetMouseButton(0, false);
  world.Step();
}

// The information popup shows at every start of the scene and covers it until it is closed, as a
// player closes it first.
inline bool CloseInfoPopup() { return engine::EventSystem::Click("InfoCloseButton"); }

// Taps slot `slot`'s pet area; true when the area was picked.
inline bool PickPetArea(engine::testing::HeadlessWorld& world, int slot) {
  TapPick(world, PetKey(tasks::PetObjectNamePrefix, slot));
  return GameFlags::busy && engine::PlayerPrefs::GetInt(SelectedPetKey) == slot;
}

// The two special areas: the group (selection 10) and the walk (selection 11).
inline void PickGroupArea(engine::testing::HeadlessWorld& world) { TapPick(world, tasks::GroupPickName); }
inline void PickWalkArea(engine::testing::HeadlessWorld& world) { TapPick(world, tasks::WalkPickName); }

}  // namespace game::testing
