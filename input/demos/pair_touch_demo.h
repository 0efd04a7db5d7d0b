#pragma once
// PairTouchDemo: an object that shows how long a pair has touched it, with a label child named
// TouchLabelChildName. Own-object reports only:
//   PairBegan     random colour
//   PairHeld      label = TouchTimePrefix + actionTime
//   PairEnded     white, label TouchResetText
//   PairCanceled  the same as PairEnded

#include "input/demos/demo_support.h"

namespace input {

class PairTouchDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(PairTouchDemo)

  engine::Ref<engine::TextMesh> label;

  void Start() override;

 protected:
  void Subscribe(bool add) override;

 private:
  void OnPairBegan(const GestureInfoPtr& info);
  void OnPairHeld(const GestureInfoPtr& info);
  void OnPairEnded(const GestureInfoPtr& info);
  void OnPairCanceled(const GestureInfoPtr& info);
};

}  // namespace input
