// Game scene: the tutorial's controls, the random task hint's parameters, the information popup's
// content and the pet switch. Runs after the areas and the task content, and extends their
// objects:
//   the hint pointer     child 0 its text (the prompt), 1 the next button
//   the in-game UI       the tutorial's next and skip buttons, the pet switch (woken when the
//                        interface is first shown)
//   the button bar       gains the menu button
//   the task buttons     the two hint pulses (the stop of a hint clears both on the hinted one)
//   the info popup       its bool, a text and the close button
//   the message popup    the button back to the game (the pet switch's)

#include <string>
#include <string_view>

#include "game/common/shared_state.h"
#include "game/common/tutorial_step.h"
#include "game/controller/controller_names.h"
#include "game/controller/pet_touch_reactions.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "scenes/game/scene_kit.h"
#include "scenes/game/scene_parts.h"

namespace scenes::game_scene {

namespace {

using game::TutorialStep;

constexpr std::string_view kInfoText =
    "Look after your pets every day: feed them, train them and keep them clean to earn coins.";
// The task-end markers' sounds (they play on a pet switch).
constexpr float kTaskEndSoundSeconds = 0.8f;
// The tutorial marks the pet switch hides on a return to the game: children of the HUD's parts.
constexpr int kEnergyMarkChild = 2;
constexpr int kAverageMarkChild = 2;
constexpr int kSharedMarkChild = 0;
constexpr int kStatisticsMarkChild = 0;

GameObject& ChildOf(const game::Ref<GameObject>& object, int index) {
  return object->transform().GetChild(index).gameObject();
}

engine::Animator& AnimatorIn(GameObject& object) {
  engine::Ref<engine::Animator> animator = object.GetComponent<engine::Animator>();
  return animator ? *animator : object.AddComponent<engine::Animator>();
}

void EnsureBool(GameObject& object, std::string_view name) {
  engine::Animator& animator = AnimatorIn(object);
  if (!animator.HasParameter(name))
    animator.AddParameter(std::string(name), engine::AnimatorParameterType::Bool);
}

// A child of `parent` by name (inactive ones too); the scene's areas have built it.
GameObject& Part(GameObject& parent, std::string_view name) {
  return parent.transform().Find(name)->gameObject();
}

bool Within(TutorialStep step, TutorialStep first, TutorialStep last) {
  return first <= step && step <= last;
}

// Whether the hint pointer shows a prompt now.
bool PromptShown(const game::MainGameController& c) {
  return c.hintPointer->activeInHierarchy() &&
         c.hintPointer->GetComponent<engine::Animator>()->GetBool(game::HintPointerBool);
}

// Whether the tutorial's next moves something on at the stored step: the welcome, the interface
// tour's prompts, the area and shop tours' prompts while an area is focused (they need one). Once
// the first stage is done it only takes away a prompt still shown (the marks it clears show
// nothing), so it is offered only while one is.
bool NextActs(const game::MainGameController& c) {
  const TutorialStep step = game::StoredTutorialStep();
  return step == TutorialStep::NotBegun || Within(step, TutorialStep::HomeTour, TutorialStep::TapPetPrompt) ||
         (step == TutorialStep::FirstStageDone && PromptShown(c)) ||
         (game::GameFlags::busy && Within(step, TutorialStep::AreaTour, TutorialStep::LeaveShopPrompt));
}

// Whether the skip moves the stored step on: the interface tour and before it, the area tour and
// the second stage's prompts.
bool SkipActs() {
  const TutorialStep step = game::StoredTutorialStep();
  return step <= TutorialStep::TapPetPrompt ||
         Within(step, TutorialStep::AreaTour, TutorialStep::CareItemsTour) ||
         Within(step, TutorialStep::ShopTour, TutorialStep::LeaveShopPrompt);
}

// The welcome comes from the hint pointer's next button (the interface is hidden until then);
// from there on the interface's own next button goes on too, also while no prompt is shown (an
// area just picked, a later run). The interface's next and skip are offered only at the steps
// they move on, so a finished tutorial offers neither.
void BuildPromptControls(game::MainGameController& c) {
  AddButton(Node("HintNextButton", c.hintPointer.Get()), c, "OnTutorialNext");
  GameObject& controls = Node("TutorialControls", c.gameUi.Get());
  GameObject& next = Node("TutorialNextButton", &controls);
  AddButton(next, c, "OnTutorialNext");
  OfferWhile(next, [controller = game::Ref<game::MainGameController>(c)] {
    return controller && NextActs(*controller);
  });
  GameObject& skip = Node("SkipTutorialButton", &controls);
  AddButton(skip, c, "OnSkipTutorialClicked");
  OfferWhile(skip, SkipActs);
  AddButton(Node("MenuButton", &Part(*c.gameUi, game::ButtonBarObjectName)), c, "GoToMenuScene");
}

void BuildTaskButtonHints(game::MainGameController& c) {
  for (const auto& button : c.taskButtons) {
    EnsureBool(*button, game::TrainingButtonHintBool);
    EnsureBool(*button, game::BathingButtonHintBool);
  }
}

void BuildInfoPopup(game::MainGameController& c) {
  GameObject& info = *c.infoPopup;
  EnsureBool(info, game::InfoPopupBool);
  AddText(Node("InfoText", &info), kInfoText);
  AddButton(Node("InfoCloseButton", &info), c, "CloseInfoPopup");
}

void BuildPetSwitch(game::MainGameController& c) {
  auto& reactions = Node("PetSwitch", c.gameUi.Get()).AddComponent<game::PetTouchReactions>();
  reactions.tutorialObjectA = c.hintPointer;
  reactions.tutorialObjectB = ChildOf(c.energyBar, kEnergyMarkChild);
  reactions.tutorialObjectC = ChildOf(c.totalTasksBar, kAverageMarkChild);
  GameObject& topBar = Part(c.mainHudGroup->transform().parent()->gameObject(), game::SharedObjectNameA);
  reactions.tutorialObjectD = topBar.transform().GetChild(kSharedMarkChild).gameObject();
  reactions.tutorialObjectE = ChildOf(c.statisticsPanel, kStatisticsMarkChild);

  // Back to the game also closes the popup, as its close button does.
  AddButton(Node("BackToGameButton", c.messagePopup.Get()), reactions, "OnBackToGameClicked")
      .onClick.AddPersistentCall(engine::Ref<engine::Component>(c), "ClosePetShop");
  // A switch plays the three task-end markers' sounds.
  const std::pair<const game::Ref<GameObject>*, std::string_view> markers[] = {
      {&c.taskEndObjectA, "task_end_a"},
      {&c.taskEndObjectB, "task_end_b"},
      {&c.taskEndObjectC, "task_end_c"}};
  for (const auto& [marker, clip] : markers)
    if (!(*marker)->GetComponent<engine::AudioSource>())
      AddSound(**marker, std::string(clip), kTaskEndSoundSeconds);
}

// The pet card and the introduction leave the screen when they are done with: the card on its
// close button, the introduction on a tap after which it is neither shown again (a further new
// pet) nor waiting for the pet's introduction (the welcome's tap at step 1).
void BuildPopupCloses(game::MainGameController& c) {
  const auto buttonOf = [](GameObject& parent, std::string_view name) -> engine::Button& {
    return *Part(parent, name).GetComponent<engine::Button>();
  };
  buttonOf(*c.petCardPanel, "CardCloseButton").onClick.AddListener([card = c.petCardPanel] {
    card->SetActive(false);
  });
  buttonOf(*c.petIntroPanel, "IntroTapButton").onClick.AddListener([intro = c.petIntroPanel] {
    if (intro->GetComponent<engine::Animator>()->GetBool(game::PetIntroOpenBool)) return;
    if (game::StoredTutorialStep() == game::TutorialStep::Welcomed) return;
    intro->SetActive(false);
  });
}

}  // namespace

void BuildTutorialContent(game::MainGameController& c) {
  BuildPromptControls(c);
  BuildTaskButtonHints(c);
  BuildInfoPopup(c);
  BuildPetSwitch(c);
  BuildPopupCloses(c);
}

}  // namespace scenes::game_scene
