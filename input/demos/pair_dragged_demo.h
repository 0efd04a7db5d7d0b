#pragma once
// PairDraggedDemo: an object that a pair drags, with a label child named DragLabelChildName.
//   PairDragBegan (own)  random colour; grabs at the touch point 5 units in front of the camera
//   PairDragged (own)    follows that point; label = swipe direction + DragAngleSeparator + angle
//   PairDragEnded (own)  back to the world position (2.5, -0.5, -5), white, label DragResetText
//   PairCanceled (any)   the same as PairDragEnded

#include "input/demos/demo_support.h"

namespace input {

class PairDraggedDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(PairDraggedDemo)

  static constexpr float kDragDepth = 5.0f;  // world units in front of the camera
  // Where the object returns to when the drag ends: its place in the demonstration scene.
  static constexpr engine::Vector3 kHomePosition{2.5f, -0.5f, -5.0f};

  engine::Ref<engine::TextMesh> label;
  engine::Vector3 dragOffset;  // grab point relative to the object's position

  void Start() override;

 protected:
  void Subscribe(bool add) override;

 private:
  void Reset();

  void OnPairDragBegan(const GestureInfoPtr& info);
  void OnPairDragged(const GestureInfoPtr& info);
  void OnPairDragEnded(const GestureInfoPtr& info);
  void OnPairCanceled(const GestureInfoPtr& info);
};

}  // namespace input
