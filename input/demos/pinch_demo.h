#pragma once
// PinchDemo: an object that a pair pinches smaller and larger, with a label child named
// PinchLabelChildName (found at start). Own-object reports only:
//   PairBegan       twist recognition off, pinch recognition on
//   PairPinchedIn   local scale shrinks by frame time * deltaPinch on every axis; label =
//                   PinchTextPrefix + deltaPinch
//   PairPinchedOut  grows likewise
//   PairPinchEnded  local scale (1.7, 1.7, 1.7), twist recognition on again, label PinchResetText
// It also listens to PairCanceled and does nothing with it.

#include "input/demos/demo_support.h"

namespace input {

class PinchDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(PinchDemo)

  static constexpr float kRestScale = 1.7f;

  engine::Ref<engine::TextMesh> label;

  void Start() override;

 protected:
  void Subscribe(bool add) override;

 private:
  void Pinch(const GestureInfo& info, float sign);

  void OnPairBegan(const GestureInfoPtr& info);
  void OnPairPinchedIn(const GestureInfoPtr& info);
  void OnPairPinchedOut(const GestureInfoPtr& info);
  void OnPairPinchEnded(const GestureInfoPtr& info);
  void OnPairCanceled(const GestureInfoPtr& info);
};

}  // namespace input
