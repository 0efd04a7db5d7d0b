// The flip between screen pixels (y up) and GUI pixels (y down).
#include "platform/gui/gui_coordinates.h"

#include <gtest/gtest.h>

#include "platform/input/reset.h"
#include "platform/input/screen.h"

namespace engine {
namespace {

class GuiCoordinatesTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetInputForTests(); }
};

TEST_F(GuiCoordinatesTest, PointsAndRectanglesFlipAboutTheScreenHeight) {
  EXPECT_EQ(GuiPointFromScreen({100, 700}), Vector2(100, 68));
  EXPECT_EQ(ScreenPointFromGui({100, 68}), Vector2(100, 700));
  // A reserved GUI rectangle (0, 0, 100, 100) is (0, 668, 100, 100) on a 768-pixel screen.
  EXPECT_EQ(ScreenRectFromGui({0, 0, 100, 100}), Rect(0, 668, 100, 100));
  EXPECT_EQ(GuiRectFromScreen({0, 668, 100, 100}), Rect(0, 0, 100, 100));

  Screen::SetResolution(640, 1136);
  EXPECT_EQ(GuiPointFromScreen({0, 0}), Vector2(0, 1136));
  EXPECT_EQ(ScreenRectFromGui({10, 20, 30, 40}), Rect(10, 1076, 30, 40));
}

}  // namespace
}  // namespace engine
