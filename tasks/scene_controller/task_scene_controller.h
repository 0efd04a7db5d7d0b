#pragma once
// TaskSceneController: on the game camera, turns a tap on the scene into a selection. In free
// play, while nothing is picked and the tutorial has begun, a press of the pick button over the
// scene (not over the interface) casts the main camera's ray; a hit on a pick object selects:
//   PetObjectNamePrefix + i, CollectibleName(i)   dog slot i (when its dog is available)
//   GroupPickName                                 the group focus (selection 10)
//   WalkPickName                                  the walk focus (selection 11), which starts the
//                                                 dog's waypoint walk
// The pick narrows the own camera, stores the selection in SelectedPetKey, sets GameFlags::busy
// (no more picks until the controller clears it) and switches the panels and the controller's
// bars. Handlers called by name show and close the dog's panels and show the hint pointer.

#include "game/controller/main_game_controller.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace tasks {

class TaskSceneController : public engine::Script {
 public:
  ENGINE_COMPONENT(TaskSceneController)

  static constexpr int kGroupSelection = 10;
  static constexpr int kWalkSelection = 11;
  static constexpr float kFocusFieldOfView = 38.0f;

  engine::Ref<engine::GameObject> busyMarker;
  engine::Ref<engine::GameObject> trainingModeButton;  // its animator bool: TrainingModeKey
  engine::Ref<engine::GameObject> bathingModeButton;   // BathingModeKey
  engine::Ref<engine::GameObject> taskPanel;
  engine::Ref<engine::GameObject> mainController;
  engine::Ref<engine::GameObject> panelAnimatorA;  // PanelBoolA
  engine::Ref<engine::GameObject> panelAnimatorB;  // PanelBoolB
  engine::Ref<engine::GameObject> freePlayButton;  // FreePlayModeKey
  engine::Ref<engine::GameObject> sidePanel;       // PanelBoolC; children 0 and 3 are switched

  void LateUpdate() override;
  [[nodiscard]] bool IsPointerOverUI() const;
  void PickPet(int slot);
  void ShowPetPanels();
  void ClosePetPanels();
  void ShowHintA();
  void ShowHintB();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  [[nodiscard]] game::MainGameController& Controller() const;
  void Narrow() const;
  void LowerFreePlayPanels() const;
  void FocusGroup();
  void FocusWalk();
};

}  // namespace tasks
