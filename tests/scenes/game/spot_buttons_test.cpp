// The game scene's spot buttons, offered while a press puts the selected pet on the spot. Each
// asks every frame and keeps the pet's animator it found, so every input of the answer is changed
// here in turn, and the answer must follow it and come back with it.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "tests/game/controller/task_scene_fixture.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

class SpotButtonsTest : public game::testing::TaskSceneTest {
 protected:
  // Whether SpotButton3, 4 and 5 are offered after one more frame.
  std::array<bool, 3> Offered() {
    world.Step();
    std::array<bool, 3> offered{};
    for (int i = 0; i < 3; ++i)
      offered[static_cast<std::size_t>(i)] =
          Named("SpotButton" + std::to_string(i + 3)).GetComponent<engine::CanvasGroup>()->interactable;
    return offered;
  }
  // The animator, given the pets' speed parameter, says its pet walks.
  static void Walking(engine::Animator& animator) {
    animator.AddParameter(std::string(game::SpeedParam), engine::AnimatorParameterType::Float);
    animator.SetFloat(game::SpeedParam, 1.0f);
  }
};

TEST_F(SpotButtonsTest, EachButtonFollowsEveryInputOfItsAnswer) {
  game::MainGameController& controller = Load();
  const engine::Ref<GameObject> pet = controller.pets[game::testing::kFocusedSlot];
  GameObject& slot = *controller.petSlots[game::testing::kFocusedSlot];
  engine::Camera& camera = *engine::Camera::main();
  engine::Transform& view = camera.transform();
  const engine::Matrix4x4 sees = camera.worldToCameraMatrix();
  const Vector3 stood = pet->transform().position();
  const engine::Quaternion looked = view.rotation();
  constexpr std::array<bool, 3> kAll = {true, true, true};
  constexpr std::array<bool, 3> kNone = {false, false, false};
  ASSERT_EQ(Offered(), kAll);

  struct Case {
    const char* change;
    std::function<void()> apply;
    std::function<void()> undo;
    std::array<bool, 3> offered;
  };
  const Case cases[] = {
      {"a task under way", [] { PlayerPrefs::SetInt(game::TrainingModeKey, 1); },
       [] { PlayerPrefs::SetInt(game::TrainingModeKey, 0); }, kNone},
      {"a slot without a pet selected", [] { PlayerPrefs::SetInt(game::SelectedPetKey, 1); },
       [] { PlayerPrefs::SetInt(game::SelectedPetKey, 0); }, kNone},
      {"the pet walks", [&] { game::PetAnimator(pet).SetFloat(game::SpeedParam, 1.0f); },
       [&] { game::PetAnimator(pet).SetFloat(game::SpeedParam, 0.0f); }, kNone},
      {"the pet's animator replaced by a walking one",
       [&] {
         engine::Object::DestroyImmediate(game::PetAnimator(pet));
         Walking(pet->AddComponent<engine::Animator>());
       },
       [&] { game::PetAnimator(pet).SetFloat(game::SpeedParam, 0.0f); }, kNone},
      // Without one on the pet, the first below it counts: its children in their order.
      {"the pet's own animator gone, a walking one below it",
       [&] {
         engine::Object::DestroyImmediate(game::PetAnimator(pet));
         Walking(world.Create("Model", &*pet).AddComponent<engine::Animator>());
         pet->transform().Find("Model")->SetAsFirstSibling();
       },
       [&] { game::PetAnimator(pet).SetFloat(game::SpeedParam, 0.0f); }, kNone},
      // Only the order of the pet's children changes in the undo: no version moves.
      {"another walking model put first",
       [&] {
         const engine::Ref<engine::Transform> heart = pet->transform().Find("Reactions/Heart");
         ASSERT_TRUE(heart && heart->gameObject().GetComponent<engine::Animator>());
         Walking(*heart->gameObject().GetComponent<engine::Animator>());
         heart->parent()->SetAsFirstSibling();
       },
       [&] { pet->transform().Find("Reactions")->SetAsLastSibling(); }, kNone},
      {"the pet on spot 4",
       [&] { pet->transform().set_position(slot.transform().GetChild(4).position()); },
       [&] { pet->transform().set_position(stood); },
       {true, false, true}},
      {"the pet's slot put away", [&] { slot.SetActive(false); }, [&] { slot.SetActive(true); }, kNone},
      {"the camera turned away", [&] { view.Rotate(Vector3::up, 180.0f, engine::Space::World); },
       [&] { view.set_rotation(looked); }, kNone},
      // What else the camera's projection reads: its custom view, projection and aspect, and its
      // fields.
      {"the camera's own view turned away",
       [&] {
         camera.set_worldToCameraMatrix(
             engine::Matrix4x4::Rotate(engine::Quaternion::Euler(Vector3(0, 180, 0))) * sees);
       },
       [&] { camera.ResetWorldToCameraMatrix(); }, kNone},
      {"the camera's own narrow projection",
       [&] {
         camera.set_projectionMatrix(engine::Matrix4x4::Perspective(1.0f, camera.aspect(), 0.3f, 1000.0f));
       },
       [&] { camera.ResetProjectionMatrix(); }, kNone},
      {"the camera's own wide aspect", [&] { camera.set_aspect(0.01f); }, [&] { camera.ResetAspect(); },
       kNone},
      {"the camera's field of view narrowed", [&] { camera.fieldOfView = 1.0f; },
       [&] { camera.fieldOfView = 60.0f; }, kNone},
  };
  for (const Case& change : cases) {
    SCOPED_TRACE(change.change);
    change.apply();
    EXPECT_EQ(Offered(), change.offered);
    change.undo();
    EXPECT_EQ(Offered(), kAll);
  }
}

}  // namespace
}  // namespace scenes
