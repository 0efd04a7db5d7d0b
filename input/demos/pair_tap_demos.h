#pragma once
// The two pair tap demonstrations: each gives its object a random colour when a pair taps it
// (PairTappedDemo) or double-taps it (PairDoubleTappedDemo).

#include "input/demos/demo_support.h"

namespace input {

class PairTappedDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(PairTappedDemo)

 protected:
  void Subscribe(bool add) override;

 private:
  void OnPairTapped(const GestureInfoPtr& info);
};

class PairDoubleTappedDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(PairDoubleTappedDemo)

 protected:
  void Subscribe(bool add) override;

 private:
  void OnPairDoubleTapped(const GestureInfoPtr& info);
};

}  // namespace input
