#pragma once
// Small behaviours of the task scenes.
//   ObjectFinderTeleport  while the joystick moves the dog, the free-moving object (the active
//                         object named SwapTargetName, found at start) shows and the idle proxy
//                         hides; otherwise this object and the proxy snap to its pose and it hides.
//   MaterialColorTimer    configures the stroke player of gesturePlayerObject (its template and
//                         a 0.8 threshold) and colours its own material green on a match (the
//                         player's GestureMatchedMessage) and red on a failure
//                         (GestureFailedMessage). The player keeps the template until it is
//                         replaced, so every stroke is scored against it.
//   TagFlagTrigger        logs the text of false when the player's object enters.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"

namespace tasks {

class ObjectFinderTeleport : public engine::Script {
 public:
  ENGINE_COMPONENT(ObjectFinderTeleport)

  engine::Ref<engine::GameObject> idleProxy;
  engine::Ref<engine::GameObject> found;

  void Start() override;
  void Update() override;
};

class MaterialColorTimer : public engine::Script {
 public:
  ENGINE_COMPONENT(MaterialColorTimer)

  static constexpr float kMatchThreshold = 0.8f;

  engine::AssetRef<engine::Texture2D> templateTexture;
  engine::Ref<engine::GameObject> gesturePlayerObject;

  void Start() override;
  void ShowMatch();
  void ShowNoMatch();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

class TagFlagTrigger : public engine::Script {
 public:
  ENGINE_COMPONENT(TagFlagTrigger)

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace tasks
