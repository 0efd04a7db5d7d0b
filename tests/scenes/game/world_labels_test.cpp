// The game scene's labels that keep what they made between looks: a pet's name and pick label
// (kept with the write counts of its save keys), the spot labels that name the pet standing on a
// spot (each keeps the pet's animator it found, its speed's place and its text) and the bath
// cheer's (which keeps the icon's animator and its bool's place). Every input of a label is changed
// here in turn, and its text must follow it and come back with it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "platform/animation/animator.h"
#include "platform/display/world_label.h"
#include "tasks/common/task_names.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::PetKey;
using game::testing::kFocusedSlot;

class WorldLabelsTest : public game::testing::TaskSceneTest {
 protected:
  // What the slot's spot `spot` (3 to 5) and its pick area say now.
  std::string SpotText(int spot) const {
    return c->petSlots[kFocusedSlot]
        ->transform()
        .GetChild(spot)
        .gameObject()
        .GetComponent<engine::WorldLabel>()
        ->Current();
  }
  static std::string PickText() {
    const GameObject& area = Named(PetKey(tasks::PetObjectNamePrefix, kFocusedSlot));
    return area.GetComponents<engine::WorldLabel>().front()->Current();
  }
  static void Walking(engine::Animator& animator) {
    animator.AddParameter(std::string(game::SpeedParam), engine::AnimatorParameterType::Float);
    animator.SetFloat(game::SpeedParam, 1.0f);
  }
};

TEST_F(WorldLabelsTest, SpotAndPickLabelsFollowEveryInputOfTheirText) {
  game::MainGameController& controller = Load();
  const engine::Ref<GameObject> pet = controller.pets[kFocusedSlot];
  const engine::Transform& slot = controller.petSlots[kFocusedSlot]->transform();
  const auto onSpot = [&] { pet->transform().set_position(slot.GetChild(4).position()); };
  onSpot();
  const std::string name = PetKey(game::PetNameKeyPrefix, kFocusedSlot);
  const auto named = [&] { PlayerPrefs::SetString(name, "Luna"); };
  const auto unlocked = [](int value) {
    PlayerPrefs::SetInt(PetKey(game::PetFlagKeyPrefix, kFocusedSlot), value);
    PlayerPrefs::SetInt(PetKey(game::CollectibleFoundKeyPrefix, kFocusedSlot), value);
  };
  ASSERT_EQ(SpotText(4), "pet Luna on spot 4");
  ASSERT_EQ(SpotText(3), "");
  ASSERT_EQ(PickText(), "pet Luna");

  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<void()> undo;
    std::string spot4;
    std::string pick;
  };
  const Case cases[] = {
      {"the pet walks", [&] { game::PetAnimator(pet).SetFloat(game::SpeedParam, 1.0f); },
       [&] { game::PetAnimator(pet).SetFloat(game::SpeedParam, 0.0f); }, "", "pet Luna"},
      {"the pet's animator replaced by a walking one",
       [&] {
         engine::Object::DestroyImmediate(game::PetAnimator(pet));
         Walking(pet->AddComponent<engine::Animator>());
       },
       [&] { game::PetAnimator(pet).SetFloat(game::SpeedParam, 0.0f); }, "", "pet Luna"},
      {"the pet off the spot", [&] { pet->transform().set_position(slot.GetChild(5).position()); }, onSpot,
       "", "pet Luna"},
      {"the pet renamed", [] { PlayerPrefs::SetString(PetKey(game::PetNameKeyPrefix, kFocusedSlot), "Max"); },
       named, "pet Max on spot 4", "pet Max"},
      {"the name deleted (the store's keys change)", [&] { PlayerPrefs::DeleteKey(name); }, named,
       "pet in slot 0 on spot 4", "pet in slot 0"},
      {"the slot locked", [&] { unlocked(0); }, [&] { unlocked(1); }, "", ""},
  };
  for (const Case& change : cases) {
    SCOPED_TRACE(change.change);
    change.apply();
    EXPECT_EQ(SpotText(4), change.spot4);
    EXPECT_EQ(PickText(), change.pick);
    change.undo();
    EXPECT_EQ(SpotText(4), "pet Luna on spot 4");
    EXPECT_EQ(PickText(), "pet Luna");
  }
  // An animator without a speed reads as standing (with a warning); a speed added later counts.
  engine::Object::DestroyImmediate(game::PetAnimator(pet));
  engine::Animator& bare = pet->AddComponent<engine::Animator>();
  EXPECT_EQ(SpotText(4), "pet Luna on spot 4");
  Walking(bare);
  EXPECT_EQ(SpotText(4), "");
}

// The bath cheer icon's label names the cheer while its animator's cheer bool is set.
TEST_F(WorldLabelsTest, TheCheerLabelFollowsTheIconsAnimator) {
  game::MainGameController& controller = Load();
  GameObject& icon = controller.pets[kFocusedSlot]->transform().Find("Reactions/Heart")->gameObject();
  const auto text = [&] { return icon.GetComponent<engine::WorldLabel>()->Current(); };
  const auto cheer = [&](bool on) { icon.GetComponent<engine::Animator>()->SetBool(game::TaskBoolA, on); };
  const auto replaced = [&](bool withCheer) {
    engine::Object::DestroyImmediate(*icon.GetComponent<engine::Animator>());
    engine::Animator& animator = icon.AddComponent<engine::Animator>();
    if (withCheer) {
      animator.AddParameter(std::string(game::TaskBoolA), engine::AnimatorParameterType::Bool);
      animator.SetBool(game::TaskBoolA, true);
    }
  };
  ASSERT_EQ(text(), "");
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::string shown;
  };
  const Case cases[] = {
      {"the cheer set", [&] { cheer(true); }, "bath pet's cheer"},
      {"the cheer reset", [&] { cheer(false); }, ""},
      {"the animator replaced by a cheering one", [&] { replaced(true); }, "bath pet's cheer"},
      {"the animator replaced by one without the bool", [&] { replaced(false); }, ""},
      {"the bool added, set",
       [&] {
         icon.GetComponent<engine::Animator>()->AddParameter(std::string(game::TaskBoolA),
                                                             engine::AnimatorParameterType::Bool);
         cheer(true);
       },
       "bath pet's cheer"},
      {"the animator gone", [&] { engine::Object::DestroyImmediate(*icon.GetComponent<engine::Animator>()); },
       ""},
  };
  for (const Case& change : cases) {
    SCOPED_TRACE(change.change);
    change.apply();
    EXPECT_EQ(text(), change.shown);
  }
}

// A name key holding an int warns at each read, kept or not: the spot label reads it twice, the
// pick label once.
TEST_F(WorldLabelsTest, ANameOfAnotherTypeWarnsAtEveryLook) {
  game::MainGameController& controller = Load();
  controller.pets[kFocusedSlot]->transform().set_position(
      controller.petSlots[kFocusedSlot]->transform().GetChild(4).position());
  PlayerPrefs::SetInt(PetKey(game::PetNameKeyPrefix, kFocusedSlot), 5);
  const std::size_t before = Problems().size();
  for (int look = 0; look < 3; ++look) {
    EXPECT_EQ(SpotText(4), "pet in slot 0 on spot 4");
    EXPECT_EQ(PickText(), "pet in slot 0");
  }
  EXPECT_EQ(Problems().size(), before + 3 * 3);
}

}  // namespace
}  // namespace scenes
