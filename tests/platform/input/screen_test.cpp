/*
 * Checks the screen settings, the cursor state and the device values of a headless run. Screen and
 * Cursor hold static state that ResetInputForTests puts back to its defaults, which is why the
 * fixture calls it around each test. The SystemInfo test only reads values and needs no fixture.
 */
#include "platform/input/screen.h"

#include <gtest/gtest.h>

#include "platform/input/cursor.h"
#include "platform/input/reset.h"
#include "platform/input/system_info.h"
#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetInputForTests(); }
  void TearDown() override { ResetInputForTests(); }
};

TEST_F(ScreenTest, ResolutionDefaultsChangesAtOnceAndRejectsEmptySizes) {
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_EQ(Screen::height(), 768);
  // The new size can be read straight away, with no frame in between.
  Screen::SetResolution(640, 480);
  EXPECT_EQ(Screen::width(), 640);
  EXPECT_EQ(Screen::height(), 480);
  const Resolution r = Screen::currentResolution();
  EXPECT_EQ(r.width, 640);
  EXPECT_EQ(r.height, 480);
  EXPECT_EQ(r.refreshRate, 60);
  EXPECT_THROW(Screen::SetResolution(0, 480), ArgumentError);
  EXPECT_THROW(Screen::SetResolution(640, -1), ArgumentError);
  // A refused size leaves the last valid one in place.
  EXPECT_EQ(Screen::width(), 640);
}

TEST_F(ScreenTest, SleepTimeoutIsStoredAndResetRestoresEverything) {
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::sleepTimeout(), -1);
  Screen::SetResolution(10, 10);
  // These are moved off their defaults so that the reset has something to undo.
  Cursor::lockState = CursorLockMode::Locked;
  Cursor::visible = false;
  ResetInputForTests();
  EXPECT_EQ(Screen::sleepTimeout(), -2);
  EXPECT_EQ(Screen::width(), 1024);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible);
}

TEST(SystemInfoTest, FixedHeadlessValues) {
  EXPECT_EQ(SystemInfo::deviceModel(), "headless");
  // Processor count and memory size are only checked for being plausible, not for exact values.
  EXPECT_GE(SystemInfo::processorCount(), 1);
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_TRUE(SystemInfo::supportsRenderTextures());
}

}  // namespace
}  // namespace engine
