/*
 * Touches the screen at chosen points and checks the text the demo writes to its label: the picked
 * object's layer name, a notice for a reserved area, or a notice that nothing was hit. The demo
 * hands its two areas to the recogniser when it starts and draws a box over each.
 */
#include "input/demos/layer_pick_demo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/gui_draw_list.h"
#include "tests/input/demos/demo_fixture.h"

namespace input::testing {
namespace {

using engine::Vector3;

class LayerPickDemoTest : public DemoTest {
 protected:
  LayerPickDemoTest() {
    // The label is expected to show this name, not the layer's number.
    engine::LayerMask::SetLayerName(kPickLayer, "Pickable");
    label = &world.Create(std::string(LayerLabelObjectName)).AddComponent<engine::TextMesh>();
    // A large flat box under the screen centre and under the first reserved area.
    box = &AddPickable("Box", Vector3::zero, 14.0f);
    // At about 66.5 pixels per unit, 14 units cover some 931 pixels, from x 47 to 977. That
    // includes (100, 600) but not (1020, 20).
    box->transform().set_localScale(Vector3(1, 1, 0.05f));
    demo = &world.Create("LayerDemo").AddComponent<LayerPickDemo>();
    Step();
  }
  void Touch(float x, float y) {
    StepWith(Down(1, x, y));
    StepWith(Up(1));
    // Idle frames keep one touch apart from the next.
    Steps(10);
  }
  engine::TextMesh* label = nullptr;
  engine::GameObject* box = nullptr;
  LayerPickDemo* demo = nullptr;
};

TEST_F(LayerPickDemoTest, LabelShowsTheLayerTheReservedAreaOrNothing) {
  EXPECT_EQ(gestures->reservedAreas, (std::vector<engine::Rect>{demo->areaA, demo->areaB}));

  Touch(512, 384);
  EXPECT_EQ(label->text, std::string(LayerTextPrefix) + "Pickable");
  EXPECT_NE(ColorOf(*box), engine::Color::white);

  // Area A is GUI (0, 50, 200, 200): screen y from 518 to 718. The box lies under it too.
  Touch(100, 600);
  EXPECT_EQ(label->text, ReservedAreaText);

  Touch(1020, 20);
  EXPECT_EQ(label->text, NothingPickedText);
}

TEST_F(LayerPickDemoTest, BoxesAreDrawnOnBothAreasInScreenPixels) {
  const auto boxes = engine::GuiDrawList::OfKind(engine::GuiDrawKind::Box);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].screenRect, demo->areaA);
  EXPECT_EQ(boxes[1].screenRect, demo->areaB);
  EXPECT_EQ(boxes[0].text, ReservedAreaBoxText);
}

// Uses the base fixture, since LayerPickDemoTest creates the label object itself.
TEST_F(DemoTest, LayerPickDemoWithoutItsLabelObjectFailsAtStart) {
  world.Create("LayerDemo").AddComponent<LayerPickDemo>();
  Step();
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "MissingReferenceError"));
  // The start fails before the areas are handed over, so none stay reserved.
  EXPECT_TRUE(gestures->reservedAreas.empty());
}

}  // namespace
}  // namespace input::testing
