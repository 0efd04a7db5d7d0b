/*
 * Draws a trail under a two-finger swipe and writes the finished swipe into a label. The trail
 * reference doubles as the state: it is set when a swipe begins, and the gesture handlers test it
 * before they act. Twist and pinch recognition are static switches on the engine, turned off when
 * the trail appears and back on when it goes.
 */
#include "input/demos/pair_swiped_demo.h"

#include <string>

#include "input/demos/demo_names.h"
#include "platform/math/quaternion.h"
#include "platform/scene/resources.h"

namespace input {

void PairSwipedDemo::Start() { label = demos::TextMeshOf(*engine::GameObject::Find(SwipeLabelObjectName)); }

void PairSwipedDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::PairSwipeBegan, this, &PairSwipedDemo::OnPairSwipeBegan);
  Hook(add, TouchGestureEngine::PairSwiped, this, &PairSwipedDemo::OnPairSwiped);
  Hook(add, TouchGestureEngine::PairSwipeEnded, this, &PairSwipedDemo::OnPairSwipeEnded);
  Hook(add, TouchGestureEngine::PairCanceled, this, &PairSwipedDemo::OnPairCanceled);
}

bool PairSwipedDemo::EndTrail() {
  // Without a trail the recognition switches stay untouched, so a cancel with no swipe in progress
  // does not turn on what other code turned off.
  if (!trail) return false;
  engine::Object::Destroy(trail);
  TouchGestureEngine::set_TwistEnabled(true);
  TouchGestureEngine::set_PinchEnabled(true);
  return true;
}

void PairSwipedDemo::OnPairSwipeBegan(const GestureInfoPtr& info) {
  // A second begin report during a swipe keeps the first trail; replacing it would drop the
  // reference needed to destroy it.
  if (trail) return;
  trail =
      engine::Object::Instantiate(engine::Resources::Load(SwipeTrailResource),
                                  demos::TouchWorldPoint(*info, kTrailDepth), engine::Quaternion::identity);
  TouchGestureEngine::set_TwistEnabled(false);
  TouchGestureEngine::set_PinchEnabled(false);
}

void PairSwipedDemo::OnPairSwiped(const GestureInfoPtr& info) {
  if (trail) trail->transform().set_position(demos::TouchWorldPoint(*info, kTrailDepth));
}

void PairSwipedDemo::OnPairSwipeEnded(const GestureInfoPtr& info) {
  if (!EndTrail()) return;
  demos::SetLabel(label, std::string(SwipeTextPrefix) + std::string(demos::SwipeName(info->swipe)) +
                             std::string(SwipeVectorSeparator) + info->swipeVector.normalized().ToString() +
                             std::string(SwipeAngleSeparator) +
                             demos::NumberText(info->GetSwipeOrDragAngle()));
}

void PairSwipedDemo::OnPairCanceled(const GestureInfoPtr& /*info*/) { EndTrail(); }

}  // namespace input
