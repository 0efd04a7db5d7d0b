#pragma once
// ModelShowcase: steps through a set of dog models. NextModel moves to the next model (wrapping to
// the first), points the orbit camera in the camera rig (the object named
// ShowcaseCameraObjectName) at it and names it on the label in the showcase's own children. The
// presentation buttons are forwarded to the current model's AnimationSwitcher, and to the
// MaterialCycler and BlendShapeBlinker in its children.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"
#include "tasks/presentation/animation_switcher.h"

namespace tasks {

class ModelShowcase : public engine::Script {
 public:
  ENGINE_COMPONENT(ModelShowcase)

  engine::List<engine::Ref<engine::GameObject>> models;
  int modelIndex = 0;
  engine::Ref<AnimationSwitcher> switcher;    // of the current model
  engine::Ref<engine::GameObject> cameraRig;  // found at start

  void Start() override;

  // User-interface button handlers.
  void NextModel();
  void ShowMode0();
  void ShowMode1();
  void ShowMode2();
  void ShowMode3();
  void ShowMode5();
  void CycleSpeed();
  void NextMaterial();
  void NextShape();

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace tasks
