#pragma once
// PetTouchReactions: a game-scene component that changes the selected pet by a horizontal swipe
// while an area is focused: to the left the next slot, to the right the previous one, provided the
// target slot is unlocked and no bath or drag task runs. A switch closes the task panels, shows
// the new pet's care-item marks, energy and rings, plays the three task-end sounds (C, A, B) and,
// when the target slot holds a pet, re-opens the panels 0.75 s later (Awake, run by name).
//
// It keeps no state (the selection is SelectedPetKey) and finds the controller, by
// MainControllerObjectName, each time it needs it. A missing scene object ends the handler with a
// MissingReferenceError after the steps already done.

#include "platform/kits/touchkit/touch_kit.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace game {

class PetTouchReactions : public engine::Script {
 public:
  ENGINE_COMPONENT(PetTouchReactions)

  // Tutorial objects (the prompt and its marks) hidden when the player comes back to the game
  // during the area tour.
  engine::Ref<engine::GameObject> tutorialObjectA;
  engine::Ref<engine::GameObject> tutorialObjectB;
  engine::Ref<engine::GameObject> tutorialObjectC;
  engine::Ref<engine::GameObject> tutorialObjectD;
  engine::Ref<engine::GameObject> tutorialObjectE;

  // The pet-name label shows the selected pet's name and the task panels slide in. Also run by
  // name after a switch to a slot that holds a pet.
  void Awake() override;
  // Listens to the touch kit's finger event while enabled.
  void OnEnable() override;
  void OnDisable() override;

  // A finished gesture: dx < -|dy| selects the next slot, dx > |dy| the previous one (screen
  // pixels, from where the finger went down to where it lifted); anything else, and a gesture
  // that began over the user interface (a care item, a button), is ignored. The target slot of a
  // swipe is written to the log before any other test.
  void OnFingerTap(const engine::touchkit::Finger& finger);

  // The button that returns from a popup to the game: the area tour (steps 6 to 12) goes back to
  // its first step with its prompt hidden; the day counter, experience and coins are shown again.
  void OnBackToGameClicked();

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace game
