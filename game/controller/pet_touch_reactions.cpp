#include "game/controller/pet_touch_reactions.h"

#include <cmath>
#include <string>

#include "game/common/pet_care_record.h"
#include "game/common/saved_values.h"
#include "game/common/scene_access.h"
#include "game/common/shared_state.h"
#include "game/common/tutorial_step.h"
#include "game/controller/controller_names.h"
#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace game {

using engine::PlayerPrefs;

namespace {

// After a switch to a slot that holds a pet, the panels come back this much later (scaled s).
constexpr float kReopenPanelsSeconds = 0.75f;

// The slot's two rings (its indicators).
void SetSlotRings(int slot, bool on) {
  SetNamedSwitch(PetKey(IndexedObjectPrefixA, slot), PetKey(IndexedNamePrefixA, slot), on);
  SetNamedSwitch(PetKey(IndexedObjectPrefixB, slot), PetKey(IndexedNamePrefixB, slot), on);
}

void ShowEnergy(const MainGameController& c, int slot) {
  ImageOf(*c.energyFill).set_fillAmount(PlayerPrefs::GetFloat(PetKey(EnergyKeyPrefix, slot)));
}

void ShowAndPlay(const Ref<GameObject>& object) {
  object->SetActive(true);
  AudioOf(*object).Play();
}

// A mark switched on under a hidden parent is switched off too: it would show with its parent.
void HideIfActive(const Ref<GameObject>& object) {
  if (object->activeSelf()) object->SetActive(false);
}

}  // namespace

void PetTouchReactions::Awake() {
  TextOf(FindRequired(PetNameLabelName)).text =
      PlayerPrefs::GetString(PetKey(PetNameKeyPrefix, StoredInt(SelectedPetReader)));
  SetNamedSwitch(PanelCObjectName, PanelBoolC, true);
  SetPanelA(true);
  SetModeButtons(true);
  SetSharedPanel(true);
}

void PetTouchReactions::OnEnable() {
  engine::touchkit::TouchKit::OnFingerUp.Add(this, &PetTouchReactions::OnFingerTap);
}

void PetTouchReactions::OnDisable() {
  engine::touchkit::TouchKit::OnFingerUp.Remove(this, &PetTouchReactions::OnFingerTap);
}

void PetTouchReactions::OnFingerTap(const engine::touchkit::Finger& finger) {
  // A gesture begun on the interface belongs to it: dragging a care item or a button sideways is
  // no swipe between pets.
  if (finger.startedOverGui) return;
  const engine::Vector2 swipe = finger.SwipeScreenDelta();
  int step = 0;
  if (swipe.x < -std::fabs(swipe.y))
    step = 1;
  else if (swipe.x > std::fabs(swipe.y))
    step = -1;
  else
    return;
  const int from = SelectedPet();
  const int to = from + step;
  engine::Debug::Log(engine::ToText(to));
  if (!GameFlags::busy) return;
  // Slot 9 is never unlocked and there is no slot below 0: both read as locked.
  const bool inBounds = step > 0 ? from <= kPetSlots - 1 : from >= 0 && from <= kPetSlotsSearched - 1;
  if (!inBounds || to < 0 || SavedPetUnlocked(to) != 1 || StoredInt(BathingModeReader) != 0 ||
      StoredInt(DragTaskModeReader) != 0)
    return;

  MainGameController& c = FindController();
  SetNamedSwitch(PanelCObjectName, PanelBoolC, false);
  SetPanelA(false);
  SetModeButtons(false);
  if (SavedPetCreated(to) == 1) {
    SetSharedPanel(false);
    ShowEnergy(c, to);
    Invoke(&PetTouchReactions::Awake, kReopenPanelsSeconds);
  }
  PlayerPrefs::SetInt(SelectedPetKey, to);
  c.RefreshPetItemB();
  c.RefreshPetItemA();
  ShowEnergy(c, to);
  SetSlotRings(to, true);
  ShowAndPlay(c.taskEndObjectC);
  ShowAndPlay(c.taskEndObjectA);
  ShowAndPlay(c.taskEndObjectB);
  SetSlotRings(from, false);
}

void PetTouchReactions::OnBackToGameClicked() {
  // A return to the game during the area tour (or while an area is awaited) starts the tour again.
  if (const TutorialStep step = StoredTutorialStep();
      step > TutorialStep::TapPetPrompt && step <= TutorialStep::CareItemsTour) {
    StoreTutorialStep(TutorialStep::AreaTour);
    if (tutorialObjectA->activeInHierarchy()) {
      tutorialObjectA->SetActive(false);
      tutorialObjectB->SetActive(false);
      tutorialObjectC->SetActive(false);
    }
    HideIfActive(tutorialObjectD);
    HideIfActive(tutorialObjectE);
  }
  MainGameController& c = FindController();
  c.ShowDayCounter();
  ImageOf(*c.experienceFill).set_fillAmount(PlayerPrefs::GetFloat(LevelProgressKey));
  TextOf(*c.coinsText).text = engine::ToText(CoinWallet::Balance());
  FindRequired(SharedObjectNameA).transform().GetChild(1).gameObject().SetActive(true);
}

const engine::MethodTable& PetTouchReactions::Table() {
  using C = PetTouchReactions;
  static const engine::MethodTable table = engine::MethodTable::Of<C>()
                                               .Add("Awake", &C::Awake)
                                               .Add("OnBackToGameClicked", &C::OnBackToGameClicked);
  return table;
}

}  // namespace game
