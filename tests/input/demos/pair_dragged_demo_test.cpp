/*
 * Drags an object with two fingers and checks that it follows them, changes colour and shows
 * direction and angle, then that lifting the fingers resets all three.
 */
#include "input/demos/pair_dragged_demo.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::Vector3;

class PairDraggedDemoTest : public DemoTest {
 protected:
  PairDraggedDemoTest() {
    // Six units are about 399 pixels, so the fingers at x 462 and 562 both land on the box.
    object = &AddPickable("Draggable", Vector3::zero, 6.0f);
    label = &AddLabel(*object, DragLabelChildName);
    demo = &object->AddComponent<PairDraggedDemo>();
    Step();
  }
  engine::GameObject* object = nullptr;
  engine::TextMesh* label = nullptr;
  PairDraggedDemo* demo = nullptr;
};

TEST_F(PairDraggedDemoTest, PairDragCarriesTheObjectAndTheEndSendsItHome) {
  StepWith(PairDown({100, 0}));
  StepWith(PairMove({100, 0}, {542, 384}));  // both fingers right: the drag begins
  EXPECT_NE(ColorOf(*object), engine::Color::white);
  // The drag offset takes up the distance between fingers and object at the grab.
  EXPECT_NEAR(object->transform().position().x, 0.0f, 1e-4f);  // grabbed, not jumped
  StepWith(PairMove({100, 0}, {572, 384}));
  const GestureInfo& dragged = *Reports(GestureEventKind::PairDragged).back();
  EXPECT_NEAR(Vector3::Distance(object->transform().position(),
                                dragged.GetTouchToWorldPoint(5, false) - demo->dragOffset),
              0.0f, 1e-4f);
  EXPECT_GT(object->transform().position().x, 0.0f);
  EXPECT_EQ(label->text, std::string("Right") + std::string(DragAngleSeparator) + "0.00");

  StepWith(PairUp);
  // Home is a fixed position, not the origin where the object was created.
  EXPECT_EQ(object->transform().position(), Vector3(2.5f, -0.5f, -5.0f));
  EXPECT_EQ(ColorOf(*object), engine::Color::white);
  EXPECT_EQ(label->text, DragResetText);
}

}  // namespace
}  // namespace input::testing
