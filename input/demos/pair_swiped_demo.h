#pragma once
// PairSwipedDemo: a trail that follows a two-finger swipe anywhere on the screen, and a label (the
// text mesh of the scene object SwipeLabelObjectName) that shows the finished swipe. It holds at
// most one trail; reports of any object count.
//   PairSwipeBegan  without a trail: SwipeTrailResource at the touch point 5 units in front of the
//                   camera becomes the trail; twist and pinch recognition off
//   PairSwiped      the trail moves to the touch point
//   PairSwipeEnded  with a trail: it is destroyed (gone at the end of the frame); label =
//                   SwipeTextPrefix + direction + SwipeVectorSeparator + the normalised
//                   swipeVector + SwipeAngleSeparator + angle; twist and pinch recognition on
//   PairCanceled    with a trail: it is destroyed; twist and pinch recognition on

#include "input/demos/demo_support.h"

namespace input {

class PairSwipedDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(PairSwipedDemo)

  static constexpr float kTrailDepth = 5.0f;  // world units in front of the camera

  engine::Ref<engine::TextMesh> label;
  engine::Ref<engine::GameObject> trail;  // while a swipe lasts

  void Start() override;

 protected:
  void Subscribe(bool add) override;

 private:
  // Destroys the trail and switches twist and pinch recognition back on; false without a trail.
  bool EndTrail();

  void OnPairSwipeBegan(const GestureInfoPtr& info);
  void OnPairSwiped(const GestureInfoPtr& info);
  void OnPairSwipeEnded(const GestureInfoPtr& info);
  void OnPairCanceled(const GestureInfoPtr& info);
};

}  // namespace input
