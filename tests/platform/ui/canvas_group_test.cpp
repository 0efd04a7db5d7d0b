// A canvas group's alpha is clamped when set, so fades saturate.
#include "platform/ui/canvas_group.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class CanvasGroupTest : public UiTest {
 protected:
  // Can use world in its initialiser because the base class UiTest is built first.
  CanvasGroup& group = world.Create("Hud").AddComponent<CanvasGroup>();
};

TEST_F(CanvasGroupTest, StartsOpaqueInteractableAndBlocking) {
  EXPECT_EQ(group.alpha(), 1.0f);
  EXPECT_TRUE(group.interactable);
  EXPECT_TRUE(group.blocksRaycasts);
  EXPECT_FALSE(group.ignoreParentGroups);
}

TEST_F(CanvasGroupTest, AlphaIsClampedToUnitRangeOnSet) {
  struct Case {
    float set;
    float kept;
  };
  // NaN is listed because it compares false with both bounds, so a plain clamp could let it
  // through; the setter must turn it into 0.
  for (const Case c : {Case{-0.01f, 0.0f}, Case{0.0f, 0.0f}, Case{0.4f, 0.4f}, Case{1.0f, 1.0f},
                       Case{1.5f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    SCOPED_TRACE(c.set);
    group.set_alpha(c.set);
    EXPECT_EQ(group.alpha(), c.kept);
  }
}

TEST_F(CanvasGroupTest, AFadeByHalfTheFrameTimeSaturatesAtBothEnds) {
  group.set_alpha(0.0f);
  // Each frame adds 0.01, so about 100 frames cover the range and the other 100 push against the
  // limit. Exact equality holds only because of the clamp, as summing 0.01 in floats would drift.
  for (int frame = 0; frame < 200; ++frame) group.set_alpha(group.alpha() + 0.5f * 0.02f);
  EXPECT_EQ(group.alpha(), 1.0f);
  for (int frame = 0; frame < 200; ++frame) group.set_alpha(group.alpha() - 0.5f * 0.02f);
  EXPECT_EQ(group.alpha(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
