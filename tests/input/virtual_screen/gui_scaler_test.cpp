/*
 * Checks how GuiScaler turns the screen resolution into a virtual size and a pair of scale ratios,
 * and how it announces a change. The results are static members, so they outlive any one scaler
 * and the fixture resets them on both sides of every test. A test sets the resolution through
 * Screen, then computes either by a direct call or by stepping a headless world that holds a
 * scaler, and reads the statics back.
 */
#include "input/virtual_screen/gui_scaler.h"

#include <gtest/gtest.h>

#include "platform/gui/gui.h"
#include "platform/input/screen.h"
#include "platform/testing/headless_world.h"

namespace input {
namespace {

using engine::Rect;
using engine::Screen;

class GuiScalerTest : public ::testing::Test {
 protected:
  GuiScalerTest() { ResetGuiScalerForTests(); }
  ~GuiScalerTest() override { ResetGuiScalerForTests(); }
  // Static because the handler is a plain function with no object. The fixture does not zero it,
  // so a test that counts must do so first.
  static inline int resized = 0;
  static void OnResized() { ++resized; }
  engine::testing::HeadlessWorld world;
};

TEST_F(GuiScalerTest, RatiosFollowTheAspect) {
  struct Case {
    int width, height;
    float virtualWidth, virtualHeight, ratio;
  };
  // Wider than 4:3 keeps the width: 1136x640 gives ratio 1136 / 1024 = 1.109375 and height 640 /
  // 1.109375 = 576.9014. Portrait keeps the height: 768x1024 gives ratio 1024 / 768 and width 576.
  const Case cases[] = {
      {1024, 768, 1024, 768, 1.0f},
      {2048, 1536, 1024, 768, 2.0f},
      {1136, 640, 1024, 576.9014f, 1.109375f},
      {768, 1024, 576, 768, 1.3333334f},
      {1000, 1000, 768, 768, 1000.0f / 768.0f},  // square: the portrait rule
  };
  GuiScaler& scaler = GuiScaler::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetResolution(c.width, c.height);
    scaler.ComputeRatios();
    EXPECT_FLOAT_EQ(GuiScaler::virtualWidth, c.virtualWidth);
    EXPECT_FLOAT_EQ(GuiScaler::virtualHeight, c.virtualHeight);
    EXPECT_FLOAT_EQ(GuiScaler::xRatio, c.ratio);
    EXPECT_FLOAT_EQ(GuiScaler::yRatio, c.ratio);
  }
}

TEST_F(GuiScalerTest, StaticsStartAtTheReference) {
  EXPECT_EQ(GuiScaler::virtualWidth, 1024.0f);
  EXPECT_EQ(GuiScaler::virtualHeight, 768.0f);
  EXPECT_EQ(GuiScaler::xRatio, 1.0f);
  EXPECT_EQ(GuiScaler::yRatio, 1.0f);
}

TEST_F(GuiScalerTest, ScaleRect) {
  Screen::SetResolution(2048, 1536);
  GuiScaler::ComputeRatiosStatic();
  EXPECT_EQ(GuiScaler::ScaleRect(Rect(10, 20, 30, 40)), Rect(20, 40, 60, 80));
}

// A subscriber of its own kind, holding its handler as the event's handler type.
struct ResizeWatcher {
  int calls = 0;
  void OnScreenResized() { ++calls; }
};

TEST_F(GuiScalerTest, ResizeIsAnnouncedOncePerChangedFrame) {
  resized = 0;
  ResizeWatcher watcher;
  // Kept in a variable so that Remove gets the same handler that Add was given.
  const GuiScaler::ScreenResizedHandler watch(&watcher, &ResizeWatcher::OnScreenResized);
  GuiScaler::ScreenResized.Add(&OnResized);
  GuiScaler::ScreenResized.Add(watch);
  EXPECT_EQ(GuiScaler::ScreenResized.Count(), 2);
  Screen::SetResolution(2048, 1536);
  world.Create("Scaler").AddComponent<GuiScaler>();
  world.Step();
  EXPECT_EQ(resized, 0);  // not for the first computation
  EXPECT_FLOAT_EQ(GuiScaler::xRatio, 2.0f);
  Screen::SetResolution(1536, 2048);  // the device turns
  world.Step();
  EXPECT_EQ(resized, 1);
  EXPECT_FLOAT_EQ(GuiScaler::virtualWidth, 576.0f);
  EXPECT_FLOAT_EQ(GuiScaler::virtualHeight, 768.0f);
  EXPECT_FLOAT_EQ(GuiScaler::xRatio, 2048.0f / 768.0f);
  // Frames without a new resolution must not announce again.
  world.StepFrames(3);
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(watcher.calls, 1);
  GuiScaler::ScreenResized.Remove(&OnResized);
  GuiScaler::ScreenResized.Remove(watch);
  EXPECT_EQ(GuiScaler::ScreenResized.Count(), 0);
}

TEST_F(GuiScalerTest, SecondScalerRecomputesFromItsOwnReference) {
  GuiScaler& first = world.Create("First").AddComponent<GuiScaler>();
  GuiScaler& second = world.Create("Second").AddComponent<GuiScaler>();
  second.referenceWidth = 2048.0f;
  second.referenceHeight = 1536.0f;
  world.Step();
  EXPECT_EQ(&GuiScaler::Instance(), &first);
  Screen::SetResolution(2048, 1536);
  // The first scaler would leave a ratio of 2; the second, with a 2048x1536 reference, overwrites
  // the shared statics with 1.
  world.Step();  // both update; the second runs last
  EXPECT_FLOAT_EQ(GuiScaler::virtualWidth, 2048.0f);
  EXPECT_FLOAT_EQ(GuiScaler::xRatio, 1.0f);
}

TEST_F(GuiScalerTest, TheGuiMatrixScalesByTheRatios) {
  struct Probe : engine::Script {
    ENGINE_COMPONENT(Probe)
    engine::Matrix4x4 seen;
    void OnGUI() override {
      GuiScaler::ComputeRatiosStatic();
      GuiScaler::SetGuiMatrix();
      seen = engine::GUI::matrix();
    }
  };
  auto& probe = world.Create("Probe").AddComponent<Probe>();
  world.Step();
  // Relies on the world starting at a resolution whose ratios are 1.
  EXPECT_EQ(probe.seen, engine::Matrix4x4::identity);
  Screen::SetResolution(2048, 1536);
  world.Step();
  EXPECT_EQ(probe.seen, engine::Matrix4x4::Scale(engine::Vector3(2.0f, 2.0f, 1.0f)));
}

}  // namespace
}  // namespace input
