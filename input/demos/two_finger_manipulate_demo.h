#pragma once
// TwoFingerManipulateDemo: moves, scales and turns its object with one or two fingers anywhere on
// the screen (no own-object test: it acts on every report). w is the touch point 1 unit in front
// of the picking camera.
//   FingerDragBegan   (1 touch) grabs: grabOffset = w - position
//   FingerDragged     (1 touch) first grabs anew when retakeOffset is set; then position = w - grabOffset
//   PairBegan         grabs at the pair's midpoint;  PairHeld  position = w - grabOffset
//   PairPinchedIn     b = frame time * deltaPinch / 25; shrinks x and y by b while x stays above 0.1
//   PairPinchedOut    grows x and y by b while x stays below 3 (z becomes 1 in both)
//   PairTwisted       turns about its own z axis by twistAngle degrees
//   PairCanceled      sets retakeOffset, so a finger left on the screen grabs anew without a jump

#include "input/demos/demo_support.h"

namespace input {

class TwoFingerManipulateDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(TwoFingerManipulateDemo)

  static constexpr float kGrabDepth = 1.0f;      // world units in front of the camera
  static constexpr float kPinchDivisor = 25.0f;  // pixels of pinch per unit of scale per second
  static constexpr float kSmallestScale = 0.1f;  // exclusive
  static constexpr float kLargestScale = 3.0f;   // exclusive

  engine::Vector3 grabOffset;  // grab point relative to the object's position
  bool retakeOffset = false;   // the next one-finger drag frame grabs anew

 protected:
  void Subscribe(bool add) override;

 private:
  void Grab(const GestureInfo& info);
  void Follow(const GestureInfo& info);

  void OnFingerDragBegan(const GestureInfoPtr& info);
  void OnFingerDragged(const GestureInfoPtr& info);
  void OnPairBegan(const GestureInfoPtr& info);
  void OnPairHeld(const GestureInfoPtr& info);
  void OnPairPinchedIn(const GestureInfoPtr& info);
  void OnPairPinchedOut(const GestureInfoPtr& info);
  void OnPairTwisted(const GestureInfoPtr& info);
  void OnPairCanceled(const GestureInfoPtr& info);
};

}  // namespace input
