#include "input/demos/physics_gesture_demo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "input/demos/demo_companions.h"
#include "platform/physics/primitive_colliders.h"
#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::RigidbodyConstraints;
using engine::Vector3;
using Kind = GestureEventKind;

// A ball of scale 3 at the origin (the screen centre), without gravity.
class PhysicsDemoTest : public DemoTest {
 protected:
  PhysicsDemoTest() {
    ball = &AddPickable("Ball", Vector3::zero);
    ball->transform().set_localScale(Vector3(3, 3, 3));
    body = &ball->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    ball->GetComponent<engine::Renderer>()->material()->SetColor(ColorPropertyName, engine::Color::blue);
    demo = &ball->AddComponent<PhysicsGestureDemo>();
    Step();
  }
  [[nodiscard]] engine::Ref<engine::GameObject> Marker() const {
    const engine::Ref<engine::Transform> t = ball->transform().Find(TapChildName);
    return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : engine::Ref<engine::GameObject>();
  }
  void Tap(float x = 512, float y = 384) {
    StepWith(Down(1, x, y));
    StepWith(Up(1));
    Steps(10);  // past the double-tap window
  }

  engine::GameObject* ball = nullptr;
  engine::Rigidbody* body = nullptr;
  PhysicsGestureDemo* demo = nullptr;
};

TEST_F(PhysicsDemoTest, TouchFreezesTheBallAndTappingTwiceAddsThenRemovesItsMarker) {
  StepWith(Down(1, 512, 384));
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
  StepWith(Up(1));
  EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
  const engine::Ref<engine::GameObject> marker = Marker();
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->transform().lossyScale(), Vector3(4.5f, 4.5f, 4.5f));
  EXPECT_TRUE(marker->GetComponent<DemoSpinner>());
  EXPECT_EQ(marker->GetComponent<engine::Renderer>()->material()->GetColor(ColorPropertyName),
            engine::Color::blue);

  Steps(10);
  Tap();
  EXPECT_FALSE(marker);
  EXPECT_FALSE(Marker());
  Tap();
  EXPECT_TRUE(Marker());

  // A tap elsewhere is not the ball's.
  Tap(50, 50);
  EXPECT_TRUE(Marker());
}

TEST_F(PhysicsDemoTest, LongPressSpeedsTheMarkerUpTenPercentAFrame) {
  Tap();
  DemoSpinner& spinner = *Marker()->GetComponent<DemoSpinner>();
  const float before = spinner.degreesPerSecond;
  StepWith(Down(1, 512, 384));
  Steps(20);  // the long press begins after one second
  const auto presses = static_cast<int>(Reports(Kind::FingerLongPressed).size());
  ASSERT_GT(presses, 0);
  EXPECT_NEAR(spinner.degreesPerSecond, before * std::pow(1.1f, static_cast<float>(presses)), 1e-2f);
  EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
}

TEST_F(PhysicsDemoTest, DragCarriesTheBallAndReleaseThrowsIt) {
  StepWith(Down(1, 512, 384));
  StepWith(Move(1, 560, 384));  // drag begins
  const Vector3 grab = demo->dragOffset;
  StepWith(Move(1, 600, 400));
  const GestureInfo& lastDrag = *Reports(Kind::FingerDragged).back();
  EXPECT_NEAR(Vector3::Distance(body->position(), lastDrag.GetTouchToWorldPoint(8, false) - grab), 0.0f,
              1e-4f);
  EXPECT_GT(body->position().x, 0.0f);

  StepWith(Move(1, 640, 400));
  StepWith(Set(1, engine::TouchPhase::Ended, 680, 400));  // a flick: the lift frame still moves
  const GestureInfo& end = *Reports(Kind::FingerDragEnded).back();
  ASSERT_GT(end.deltaPosition.x, 0.0f);
  Step();  // the throw force acts in the next physics step
  EXPECT_GT(body->velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(body->velocity().z, 0.0f);
}

TEST_F(PhysicsDemoTest, PinchScalesTheBallInTheScreenPlane) {
  StepWith(PairDown({100, 0}));
  StepWith(PairMove({140, 0}));  // out by 40 pixels
  EXPECT_NEAR(ball->transform().localScale().x, 3.0f + kDt * 40.0f, 1e-4f);
  EXPECT_NEAR(ball->transform().localScale().y, 3.0f + kDt * 40.0f, 1e-4f);
  EXPECT_FLOAT_EQ(ball->transform().localScale().z, 1.0f);
  StepWith(PairMove({120, 0}));  // in by 20
  EXPECT_NEAR(ball->transform().localScale().x, 3.0f + kDt * 20.0f, 1e-4f);
}

// The ball's screen point leaving the screen at the bottom, right or top destroys it; at the left
// edge it is pushed back against its velocity instead.
TEST_F(PhysicsDemoTest, LeavingTheScreenDestroysTheBallExceptOnTheLeft) {
  struct Case {
    const char* edge;
    Vector3 position;
    bool destroyed;
  };
  for (const Case c : {Case{"bottom", {0, -7, 0}, true}, Case{"right", {9, 0, 0}, true},
                       Case{"top", {0, 7, 0}, true}, Case{"left", {-9, 0, 0}, false}}) {
    SCOPED_TRACE(c.edge);
    engine::GameObject& b = AddPickable(c.edge, c.position, 1.0f);
    auto& rb = b.AddComponent<engine::Rigidbody>();
    rb.useGravity = false;
    rb.set_velocity(Vector3(-1, 0, 0));
    b.AddComponent<PhysicsGestureDemo>();
    const engine::Ref<engine::GameObject> ref(&b);
    Step();  // Start, and the first check: the destruction takes effect at the end of the frame
    EXPECT_EQ(!ref, c.destroyed);
    if (!c.destroyed) {
      Step();  // the push acts in this frame's physics step
      EXPECT_GT(ref->GetComponent<engine::Rigidbody>()->velocity().x, 0.0f);
    }
  }
}

}  // namespace
}  // namespace input::testing
