/*
 * Lets fingers hold, throw, resize and decorate a physics ball. A touch freezes the body, and the
 * tap, long-press and drag-begin handlers release it. A drag works with the offset taken when it
 * began, and the tap child, found by its name, carries the spin that a long press speeds up. Apart
 * from the gestures, LateUpdate compares the ball with the screen edges.
 */
#include "input/demos/physics_gesture_demo.h"

#include <string>

#include "input/demos/demo_companions.h"
#include "input/demos/demo_names.h"
#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/math/quaternion.h"
#include "platform/render/renderer.h"
#include "platform/scene/resources.h"

namespace input {

void PhysicsGestureDemo::Start() { mainCamera = engine::Camera::main(); }

void PhysicsGestureDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::FingerBegan, this, &PhysicsGestureDemo::OnFingerBegan);
  Hook(add, TouchGestureEngine::FingerTapped, this, &PhysicsGestureDemo::OnFingerTapped);
  Hook(add, TouchGestureEngine::FingerLongPressed, this, &PhysicsGestureDemo::OnFingerLongPressed);
  Hook(add, TouchGestureEngine::FingerDragBegan, this, &PhysicsGestureDemo::OnFingerDragBegan);
  Hook(add, TouchGestureEngine::FingerDragged, this, &PhysicsGestureDemo::OnFingerDragged);
  Hook(add, TouchGestureEngine::FingerDragEnded, this, &PhysicsGestureDemo::OnFingerDragEnded);
  Hook(add, TouchGestureEngine::PairPinchedIn, this, &PhysicsGestureDemo::OnPairPinchedIn);
  Hook(add, TouchGestureEngine::PairPinchedOut, this, &PhysicsGestureDemo::OnPairPinchedOut);
}

void PhysicsGestureDemo::LateUpdate() {
  engine::Rigidbody& body = Body();
  const engine::Vector3 s = mainCamera->WorldToScreenPoint(body.position());
  // Only three edges remove the ball; the left one is missing here because the push below deals
  // with it.
  if (s.y < 0.0f || s.x > static_cast<float>(engine::Screen::width()) ||
      s.y > static_cast<float>(engine::Screen::height()))
    engine::Object::Destroy(engine::Ref<engine::Object>(&gameObject()));
  // The limit is half the x scale taken as pixels, so a scale of 2 gives 1 pixel. The force
  // opposes the velocity: a velocity x of -3 gives a push of 300 to the right, and a body at rest
  // gets none.
  if (s.x < transform().localScale().x * 0.5f) body.AddForce(body.velocity() * kEdgePushFactor);
}

engine::Rigidbody& PhysicsGestureDemo::Body() const { return *GetComponent<engine::Rigidbody>(); }

engine::Ref<engine::GameObject> PhysicsGestureDemo::TapChild() const {
  engine::Ref<engine::GameObject> found;
  for (int i = 0; i < transform().childCount(); ++i) {
    engine::GameObject& child = transform().GetChild(i).gameObject();
    if (child.name == TapChildName) found = child;
  }
  return found;
}

void PhysicsGestureDemo::ScaleBy(float delta) {
  const engine::Vector3 scale = transform().localScale();
  transform().set_localScale(engine::Vector3(scale.x + delta, scale.y + delta, 1.0f));
}

void PhysicsGestureDemo::OnFingerBegan(const GestureInfoPtr& info) {
  if (IsOwn(*info)) Body().constraints = engine::RigidbodyConstraints::FreezeAll;
}

void PhysicsGestureDemo::OnFingerTapped(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  Body().constraints = engine::RigidbodyConstraints::None;
  // Taps alternate: a child left by an earlier tap is removed and no new one is made in the same
  // call.
  if (const engine::Ref<engine::GameObject> child = TapChild()) {
    engine::Object::Destroy(child);
    return;
  }
  engine::GameObject& marker = *engine::Object::Instantiate(
      engine::Resources::Load(TapChildResource), transform().position(), engine::Quaternion::identity);
  marker.transform().set_localScale(transform().localScale() * kTapChildScale);
  marker.AddComponent<DemoSpinner>();
  const engine::Color color = GetComponent<engine::Renderer>()->material()->GetColor(ColorPropertyName);
  marker.GetComponent<engine::Renderer>()->material()->SetColor(ColorPropertyName, color);
  marker.transform().SetParent(&transform());
  // TapChild searches by this name, so without it the next tap would add another marker and a long
  // press would find none to speed up.
  marker.name = std::string(TapChildName);
}

void PhysicsGestureDemo::OnFingerLongPressed(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  Body().constraints = engine::RigidbodyConstraints::None;
  // The factor compounds with each report: 100 degrees per second becomes 110, then 121.
  if (const engine::Ref<engine::GameObject> child = TapChild())
    child->GetComponent<DemoSpinner>()->degreesPerSecond *= kLongPressSpeedUp;
}

void PhysicsGestureDemo::OnFingerDragBegan(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  engine::Rigidbody& body = Body();
  // The offset keeps the ball from jumping to the finger: a grab at x 2.5 on a body at 2 stores
  // 0.5, and a drag to 4 then puts the body at 3.5.
  dragOffset = demos::TouchWorldPoint(*info, kDragDepth) - body.position();
  body.constraints = engine::RigidbodyConstraints::None;
}

void PhysicsGestureDemo::OnFingerDragged(const GestureInfoPtr& info) {
  if (IsOwn(*info)) Body().set_position(demos::TouchWorldPoint(*info, kDragDepth) - dragOffset);
}

void PhysicsGestureDemo::OnFingerDragEnded(const GestureInfoPtr& info) {
  if (!IsOwn(*info)) return;
  // A last movement of (20, 10) with a swipe length of 50 gives the force (100, 50); a zero
  // deltaPosition in the final report gives no force, however long the drag was.
  const engine::Vector2 force = info->deltaPosition * info->swipeLength / kThrowDivisor;
  Body().AddForce(engine::Vector3(force.x, force.y, 0.0f));
}

void PhysicsGestureDemo::OnPairPinchedIn(const GestureInfoPtr& info) {
  if (IsOwn(*info)) ScaleBy(-engine::Time::deltaTime() * info->deltaPinch);
}

void PhysicsGestureDemo::OnPairPinchedOut(const GestureInfoPtr& info) {
  if (IsOwn(*info)) ScaleBy(engine::Time::deltaTime() * info->deltaPinch);
}

}  // namespace input
