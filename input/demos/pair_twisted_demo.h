#pragma once
// PairTwistedDemo: an object that a pair twists, with a label child named TwistLabelChildName.
//   PairBegan (own)       pinch recognition off, twist recognition on
//   PairTwisted (own)     turns about its own z axis by twistAngle; label = TwistTextPrefix + angle
//   PairTwistEnded (own)  pinch recognition on, world rotation identity, label TwistResetText
//   PairCanceled (any)    the same as PairTwistEnded

#include "input/demos/demo_support.h"

namespace input {

class PairTwistedDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(PairTwistedDemo)

  engine::Ref<engine::TextMesh> label;

  void Start() override;

 protected:
  void Subscribe(bool add) override;

 private:
  void Reset();

  void OnPairBegan(const GestureInfoPtr& info);
  void OnPairTwisted(const GestureInfoPtr& info);
  void OnPairTwistEnded(const GestureInfoPtr& info);
  void OnPairCanceled(const GestureInfoPtr& info);
};

}  // namespace input
