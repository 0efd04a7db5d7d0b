#pragma once
// Components of the task scenes with no behaviour of their own, and the dog's course flag.

#include <string_view>

#include "game/common/pet_care_record.h"
#include "platform/object/component.h"
#include "platform/prefs/player_prefs.h"
#include "tasks/common/task_names.h"

namespace tasks {

// Reads the bathing mode; nothing calls it.
class StageFlagReader : public engine::Script {
 public:
  ENGINE_COMPONENT(StageFlagReader)
  [[nodiscard]] static int ReadFlag() { return engine::PlayerPrefs::GetInt(game::BathingModeKey); }
};

// Reads PrefsFlagKey; nothing calls it.
class PrefsFlagReader : public engine::Script {
 public:
  ENGINE_COMPONENT(PrefsFlagReader)
  [[nodiscard]] static int ReadFlag() { return engine::PlayerPrefs::GetInt(PrefsFlagKey); }
};

// The training dog's course behaviour: PetRouteMoverAlt::EnablePetCollider switches it on in
// place of the dog's free-movement behaviour.
class EmptyTaskBehaviour : public engine::Script {
 public:
  ENGINE_COMPONENT(EmptyTaskBehaviour)
};

// One flag on the dog's extras (child 11's child 1): the joystick animator raises it every frame,
// the course end lowers it. Nothing else reads it.
class TaskFlag : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(TaskFlag)
  bool raised = false;
};

}  // namespace tasks
