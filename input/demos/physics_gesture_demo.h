#pragma once
// PhysicsGestureDemo: a ball with a rigid body and a renderer that reacts to the gestures made on
// it (every handler acts only on reports whose pickObject is this object):
//   FingerBegan        freezes the body (every position and rotation axis)
//   FingerTapped       unfreezes it; removes its child named TapChildName, or when it has none,
//                      adds one: TapChildResource at the ball's position, scaled 1.5 times the
//                      ball, with a DemoSpinner and the ball's ColorPropertyName colour
//   FingerLongPressed  unfreezes it; speeds the tap child's spinner up by 10 % (every frame)
//   FingerDragBegan    unfreezes it and grabs it at the touch point 8 units in front of the camera
//   FingerDragged      the body follows that point
//   FingerDragEnded    throws it: force (deltaPosition * swipeLength / 10, 0)
//   PairPinchedIn/Out  local scale x and y shrink / grow by frame time * deltaPinch; z becomes 1
// LateUpdate: with s the main camera's screen point of the body, the ball is destroyed (at the end
// of the frame) when s.y < 0, s.x > screen width or s.y > screen height; and when
// s.x < local scale x * 0.5 the body is pushed back by the force velocity * -100.

#include "input/demos/demo_support.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace input {

class PhysicsGestureDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(PhysicsGestureDemo)

  static constexpr float kDragDepth = 8.0f;          // world units in front of the camera
  static constexpr float kTapChildScale = 1.5f;      // times the ball's local scale
  static constexpr float kLongPressSpeedUp = 1.1f;   // per long-press frame
  static constexpr float kThrowDivisor = 10.0f;      // drag length divisor of the throw force
  static constexpr float kEdgePushFactor = -100.0f;  // force per unit of velocity at the left edge

  engine::Ref<engine::Camera> mainCamera;  // the main camera at start
  engine::Vector3 dragOffset;              // grab point relative to the body's position

  void Start() override;
  void LateUpdate() override;

 protected:
  void Subscribe(bool add) override;

 private:
  [[nodiscard]] engine::Rigidbody& Body() const;
  // The last direct child named TapChildName, or none.
  [[nodiscard]] engine::Ref<engine::GameObject> TapChild() const;
  void ScaleBy(float delta);

  void OnFingerBegan(const GestureInfoPtr& info);
  void OnFingerTapped(const GestureInfoPtr& info);
  void OnFingerLongPressed(const GestureInfoPtr& info);
  void OnFingerDragBegan(const GestureInfoPtr& info);
  void OnFingerDragged(const GestureInfoPtr& info);
  void OnFingerDragEnded(const GestureInfoPtr& info);
  void OnPairPinchedIn(const GestureInfoPtr& info);
  void OnPairPinchedOut(const GestureInfoPtr& info);
};

}  // namespace input
