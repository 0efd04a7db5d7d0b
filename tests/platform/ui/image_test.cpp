// An image's fill amount is clamped when set, so bars saturate and read back the kept value.
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/render/texture.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Sets an image's fill amount to values inside, outside and at the edges of the unit range and
// reads back what was kept, then follows its sprite reference through the sprite's destruction.
// Fill comparisons are exact, so a clamped value has to be 0 or 1 itself and not merely close.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class ImageTest : public UiTest {
 protected:
  Image& image = world.Create("Bar").AddComponent<Image>();
};

TEST_F(ImageTest, StartsFullWithNoSpriteAndTakesRaycasts) {
  EXPECT_EQ(image.fillAmount(), 1.0f);
  EXPECT_EQ(image.sprite, nullptr);
  EXPECT_TRUE(image.raycastTarget);
  EXPECT_EQ(image.color, Color::white);
}

TEST_F(ImageTest, FillAmountIsClampedToUnitRangeOnSet) {
  struct Case {
    float set;
    float kept;
  };
  // NaN fails every ordered comparison, so where it lands depends on how the clamp is written;
  // here it must become 0.
  for (const Case c :
       {Case{-0.5f, 0.0f}, Case{-0.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f},
        Case{1.15f, 1.0f}, Case{kNaN, 0.0f}, Case{kInf, 1.0f}, Case{-kInf, 0.0f}}) {
    SCOPED_TRACE(c.set);
    image.set_fillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.kept);
  }
}

TEST_F(ImageTest, LoweringAnAlmostEmptyBarLeavesExactlyZero) {
  image.set_fillAmount(0.1f);
  // 0.1 - 0.25 is about -0.15 and is kept as 0; below, 0.9 + 0.25 is about 1.15 and is kept as 1.
  image.set_fillAmount(image.fillAmount() - 0.25f);
  EXPECT_EQ(image.fillAmount(), 0.0f);  // an energy gate compares with 0.0 exactly
  image.set_fillAmount(0.9f);
  image.set_fillAmount(image.fillAmount() + 0.25f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(ImageTest, SpriteIsASharedAssetThatReadsAsNoneOnceDestroyed) {
  auto texture = AssetRef<Texture2D>::Make(64, 32);
  texture->name = "Crate";
  image.sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f});
  EXPECT_EQ(image.sprite->name, "Crate");
  // Nothing here assigns null to the member: a reference to a destroyed object compares equal to
  // null and throws when read through.
  Object::DestroyImmediate(image.sprite);
  EXPECT_EQ(image.sprite, nullptr);
  EXPECT_THROW((void)image.sprite->name, MissingReferenceError);
}

}  // namespace
}  // namespace engine::testing
