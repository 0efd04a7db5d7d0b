#pragma once
// PairLongPressedDemo: an object that a pair long-presses, with a label child named
// LongPressLabelChildName.
//   PairLongPressBegan (own)  random colour
//   PairLongPressed (own)     label = actionTime (the engine never reports this kind, so it never runs)
//   PairLongPressEnded (own)  white, label LongPressResetText
//   PairCanceled (any)        the same as PairLongPressEnded

#include "input/demos/demo_support.h"

namespace input {

class PairLongPressedDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(PairLongPressedDemo)

  engine::Ref<engine::TextMesh> label;

  void Start() override;

 protected:
  void Subscribe(bool add) override;

 private:
  void Reset();

  void OnPairLongPressBegan(const GestureInfoPtr& info);
  void OnPairLongPressed(const GestureInfoPtr& info);
  void OnPairLongPressEnded(const GestureInfoPtr& info);
  void OnPairCanceled(const GestureInfoPtr& info);
};

}  // namespace input
