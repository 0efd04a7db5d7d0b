#pragma once
// The real game scene on a later run, for the task tests: one pet (a puppy) lives in slot 0 and
// the tutorial is complete. LoadAndFocus() loads the scene, waits for the owned pets to be
// restored, picks slot 0's area with a tap and waits for the dog's panels; Load() stops before
// the pick.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "game/common/pet_care_record.h"
#include "game/common/shared_state.h"
#include "game/controller/controller_names.h"
#include "game/controller/main_game_controller.h"
#include "game/stage/stage_menu.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_log.h"
#include "platform/input/input_feed.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "tests/game/controller/scene_picks.h"

namespace game::testing {

using engine::GameObject;
using engine::PlayerPrefs;

inline constexpr int kFocusedSlot = 0;
inline constexpr int kCompletedTutorial = 25;

class TaskSceneTest : public ::testing::Test {
 public:
  TaskSceneTest() {
    ResetSharedState();
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
    StageMenu::ResetStatics();
    scenes::RegisterScenes();
  }
  ~TaskSceneTest() override {
    MainGameController::ResetStatics();
    RewardedAdManager::ResetStatics();
    ResetSharedState();
  }

  // The stored record of a later run with one full-energy pet in slot 0.
  static void StoreLaterRun(float energy = 1.0f) {
    PlayerPrefs::SetInt(TutorialStepKey, kCompletedTutorial);
    PlayerPrefs::SetInt(LevelKey, 1);
    PlayerPrefs::SetInt(DayCountKey, 1);
    PlayerPrefs::SetInt(DayCountSeenKey, 1);
    PlayerPrefs::SetInt(PetsOwnedKey, 1);
    PlayerPrefs::SetInt(PetKey(PetFlagKeyPrefix, kFocusedSlot), 1);
    PlayerPrefs::SetInt(PetKey(CollectibleFoundKeyPrefix, kFocusedSlot), 1);
    PlayerPrefs::SetInt(PetKey(PetCounterKeyPrefix, kFocusedSlot), 0);
    PlayerPrefs::SetString(PetKey(PetNameKeyPrefix, kFocusedSlot), "Luna");
    PlayerPrefs::SetFloat(PetKey(FoodKeyPrefix, kFocusedSlot), 0.5f);
    PlayerPrefs::SetFloat(PetKey(TrainingKeyPrefix, kFocusedSlot), 0.5f);
    PlayerPrefs::SetFloat(PetKey(BathingKeyPrefix, kFocusedSlot), 0.5f);
    PlayerPrefs::SetFloat(PetKey(EnergyKeyPrefix, kFocusedSlot), energy);
  }

  // Loads the scene and runs until the owned pets are back (2 s after the start).
  MainGameController& Load(float energy = 1.0f) {
    StoreLaterRun(energy);
    EXPECT_TRUE(world.LoadScene(std::string(GameSceneName)));
    c = &*GameObject::Find(MainControllerObjectName)->GetComponent<MainGameController>();
    EXPECT_TRUE(CloseInfoPopup());
    world.RunUntil(2.1);
    EXPECT_TRUE(c->pets[kFocusedSlot]) << "the owned pet was not restored";
    return *c;
  }
  MainGameController& LoadAndFocus(float energy = 1.0f) {
    Load(energy);
    EXPECT_TRUE(PickPetArea(world, kFocusedSlot));
    world.RunFor(1.1);  // the pick's panels come up
    return *c;
  }

  // --- driving
  static bool Click(std::string_view buttonObject) { return engine::EventSystem::Click(buttonObject); }
  // Runs for `seconds` more of game time.
  void RunFor(double seconds) { world.RunUntil(static_cast<double>(engine::Time::time()) + seconds); }

  // --- reading the scene back
  static GameObject& Named(std::string_view name) { return *GameObject::Find(name); }
  static GameObject& ChildOf(const GameObject& object, int index) {
    return object.transform().GetChild(index).gameObject();
  }
  static bool BoolOn(const GameObject& object, std::string_view name) {
    return object.GetComponent<engine::Animator>()->GetBool(name);
  }
  static bool BoolOn(std::string_view objectName, std::string_view name) {
    return BoolOn(Named(objectName), name);
  }
  static float FillOf(const engine::Ref<GameObject>& object) {
    return object->GetComponent<engine::Image>()->fillAmount();
  }
  static int Key(std::string_view key) { return PlayerPrefs::GetInt(key); }
  static float PetValue(std::string_view prefix) {
    return PlayerPrefs::GetFloat(PetKey(prefix, kFocusedSlot));
  }
  // Plays of a sound source (by its game object's name) recorded so far.
  static int Plays(std::string_view objectName) {
    int plays = 0;
    for (const engine::AudioLogEntry& entry : engine::AudioLog::Entries())
      plays += entry.kind == engine::AudioLogKind::Play && entry.objectName == objectName;
    return plays;
  }
  // Errors and warnings logged so far.
  std::vector<std::string> Problems() {
    std::vector<std::string> lines = world.log().Messages(engine::LogLevel::Error);
    for (std::string& w : world.log().Messages(engine::LogLevel::Warning)) lines.push_back(std::move(w));
    return lines;
  }

  engine::testing::HeadlessWorld world;
  MainGameController* c = nullptr;
};

}  // namespace game::testing
