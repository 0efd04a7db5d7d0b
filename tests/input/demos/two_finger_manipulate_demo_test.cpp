#include "input/demos/two_finger_manipulate_demo.h"

#include <gtest/gtest.h>

#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::Vector3;

// A large pickable card at the origin (the screen centre).
class ManipulateDemoTest : public DemoTest {
 protected:
  ManipulateDemoTest() {
    card = &AddPickable("Card", Vector3::zero, 4.0f);
    demo = &card->AddComponent<TwoFingerManipulateDemo>();
    Step();
  }
  [[nodiscard]] Vector3 Position() const { return card->transform().position(); }
  [[nodiscard]] Vector3 Scale() const { return card->transform().localScale(); }

  engine::GameObject* card = nullptr;
  TwoFingerManipulateDemo* demo = nullptr;
};

TEST_F(ManipulateDemoTest, OneFingerDragCarriesTheCardFromItsGrabPoint) {
  StepWith(Down(1, 512, 384));
  StepWith(Move(1, 552, 384));  // drag begins: the card does not jump to the finger
  EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
  StepWith(Move(1, 592, 384));
  // 40 pixels at depth 1 (9 units before the card) move it by as much as the finger's point there.
  const float unit = (Reports(GestureEventKind::FingerDragged).back()->GetTouchToWorldPoint(1, false) -
                      Reports(GestureEventKind::FingerDragged).front()->GetTouchToWorldPoint(1, false))
                         .x;
  EXPECT_GT(Position().x, 0.0f);
  EXPECT_NEAR(Position().x, unit, 1e-4f);
}

TEST_F(ManipulateDemoTest, CancelledPairLeavesTheRemainingFingerToGrabAnewWithoutAJump) {
  StepWith(Down(1, 480, 384));
  StepWith(Move(1, 520, 384));
  StepWith(Move(1, 540, 384));
  StepWith(Down(2, 600, 384));  // a pair: grabs at the midpoint
  StepWith(Move(2, 620, 384));  // the pair carries it
  StepWith(Up(2));              // PairEnded
  const Vector3 before = Position();
  // PairCanceled comes first in the next frame, so the finger's drag there grabs anew: no jump.
  EXPECT_EQ(StepWith(Move(1, 560, 384)).rfind("PairCanceled FingerDragged", 0), 0u);
  EXPECT_FALSE(demo->retakeOffset);
  EXPECT_NEAR(Vector3::Distance(Position(), before), 0.0f, 1e-4f);
  StepWith(Move(1, 600, 384));
  EXPECT_GT(Position().x, before.x);
}

TEST_F(ManipulateDemoTest, PinchScalesWithinItsBoundsAndTwistTurnsTheCard) {
  // b = dt * deltaPinch / 25: a 40-pixel pinch step changes the scale by 0.1.
  card->transform().set_localScale(Vector3(0.35f, 0.35f, 1));
  StepWith(PairDown({160, 0}));
  for (float d : {120.0f, 80.0f, 40.0f}) StepWith(PairMove({d, 0}));
  EXPECT_NEAR(Scale().x, 0.15f, 1e-4f);  // 0.15 - 0.1 would be at or below 0.1
  EXPECT_GT(Scale().x, 0.1f);
  StepWith(PairUp);
  Steps(2);

  card->transform().set_localScale(Vector3(2.75f, 2.75f, 1));
  StepWith(PairDown({20, 0}));
  for (float d : {60.0f, 100.0f, 140.0f}) StepWith(PairMove({d, 0}));
  EXPECT_NEAR(Scale().x, 2.95f, 1e-4f);  // 3.05 would reach 3
  EXPECT_LT(Scale().x, 3.0f);
  StepWith(PairUp);
  Steps(2);

  card->transform().set_rotation(engine::Quaternion::identity);
  TouchGestureEngine::set_PinchEnabled(false);
  StepWith(PairDown({200, 0}));
  StepWith(PairMove({200 * 0.9848078f, 200 * 0.17364818f}));  // 10 degrees counter-clockwise
  EXPECT_NEAR(card->transform().eulerAngles().z, 10.0f, 1e-2f);
}

}  // namespace
}  // namespace input::testing
