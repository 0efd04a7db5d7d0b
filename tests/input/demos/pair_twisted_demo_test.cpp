/*
 * Feeds two-finger rotations to the demo and checks the object's rotation, its label and the
 * engine's global pinch switch. The fixture builds the scene and runs one frame first, so the demo
 * has started before a finger lands. One test follows a twist on the object to its end; the other
 * shows that a cancelled pair resets the demo even when it never touched the object.
 */
#include "input/demos/pair_twisted_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/runtime/text.h"
#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// The pair vector of length 200 turned `degrees` counter-clockwise.
Vector2 Turned(float degrees) {
  // Dividing by the degrees in one radian gives radians: 25 degrees is about 0.436, which makes
  // the vector about (181.3, 84.5).
  const float r = degrees / kGestureRadToDeg;
  return {200.0f * std::cos(r), 200.0f * std::sin(r)};
}

class PairTwistedDemoTest : public DemoTest {
 protected:
  PairTwistedDemoTest() {
    object = &AddPickable("Twistable", Vector3::zero, 6.0f);
    label = &AddLabel(*object, TwistLabelChildName);
    object->AddComponent<PairTwistedDemo>();
    Step();
  }
  engine::GameObject* object = nullptr;
  engine::TextMesh* label = nullptr;
};

TEST_F(PairTwistedDemoTest, TwistTurnsTheObjectAndTheEndResetsIt) {
  StepWith(PairDown(Turned(0)));
  EXPECT_FALSE(TouchGestureEngine::PinchEnabled());
  EXPECT_TRUE(TouchGestureEngine::TwistEnabled());
  StepWith(PairMove(Turned(10)));
  StepWith(PairMove(Turned(25)));
  EXPECT_NEAR(object->transform().eulerAngles().z, 25.0f, 1e-2f);
  const float lastAngle = Reports(GestureEventKind::PairTwisted).back()->twistAngle;
  EXPECT_EQ(label->text, std::string(TwistTextPrefix) + engine::ToText(lastAngle));

  StepWith(PairUp);
  EXPECT_TRUE(TouchGestureEngine::PinchEnabled());
  EXPECT_EQ(object->transform().rotation(), engine::Quaternion::identity);
  EXPECT_EQ(label->text, TwistResetText);
}

TEST_F(PairTwistedDemoTest, AnyCancelledPairResetsIt) {
  // Set by hand, since the pair below misses the object and would leave nothing for the reset to
  // undo.
  object->transform().set_rotation(engine::Quaternion::Euler(0, 0, 30));
  TouchGestureEngine::set_PinchEnabled(false);
  StepWith(PairDown({100, 0}, {100, 100}));  // a pair away from the object
  StepWith(Up(2));
  StepWith(Hold);  // PairCanceled
  EXPECT_TRUE(TouchGestureEngine::PinchEnabled());
  EXPECT_EQ(object->transform().rotation(), engine::Quaternion::identity);
  EXPECT_EQ(label->text, TwistResetText);
}

}  // namespace
}  // namespace input::testing
