// The rectangle and texture part each scale mode draws.
#include "platform/gui/scale_mode.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// One call of FitTexture and its result: drawn is the screen rectangle, texCoords the part of the
// texture shown, in fractions of its size.
struct FitRow {
  const char* name;
  Rect rect;
  int width, height;
  ScaleMode mode;
  Rect drawn;
  Rect texCoords;
};

// Fitting shrinks the rectangle: 50 x 100 in a 100 square stays 50 wide, at x = 10 + 25 = 35.
// Cropping keeps the rectangle and cuts the texture: of 200 x 100 half the width shows, starting
// at 0.25; of 100 x 400 a quarter of the height, starting at 0.375. Without an area there is no
// aspect ratio, so both stay whole.
TEST(ScaleModeTest, EachModeFitsTheTextureAsDocumented) {
  const Rect whole(0, 0, 1, 1);
  const std::vector<FitRow> rows = {
      {"stretch", {10, 20, 100, 50}, 64, 64, ScaleMode::StretchToFill, {10, 20, 100, 50}, whole},
      {"fit, wide texture", {10, 20, 100, 100}, 200, 100, ScaleMode::ScaleToFit, {10, 45, 100, 50}, whole},
      {"fit, tall texture", {10, 20, 100, 100}, 50, 100, ScaleMode::ScaleToFit, {35, 20, 50, 100}, whole},
      {"fit, same aspect", {0, 0, 40, 20}, 8, 4, ScaleMode::ScaleToFit, {0, 0, 40, 20}, whole},
      {"crop, wide texture",
       {0, 0, 100, 100},
       200,
       100,
       ScaleMode::ScaleAndCrop,
       {0, 0, 100, 100},
       {0.25f, 0, 0.5f, 1}},
      {"crop, tall texture",
       {0, 0, 100, 100},
       100,
       400,
       ScaleMode::ScaleAndCrop,
       {0, 0, 100, 100},
       {0, 0.375f, 1, 0.25f}},
      {"empty texture", {0, 0, 100, 100}, 0, 10, ScaleMode::ScaleToFit, {0, 0, 100, 100}, whole},
      {"empty rectangle", {5, 5, 0, 10}, 10, 10, ScaleMode::ScaleAndCrop, {5, 5, 0, 10}, whole},
  };
  for (const FitRow& row : rows) {
    SCOPED_TRACE(row.name);
    const ScaledTexture fitted = FitTexture(row.rect, row.width, row.height, row.mode);
    EXPECT_EQ(fitted.rect, row.drawn);
    EXPECT_EQ(fitted.texCoords, row.texCoords);
  }
}

}  // namespace
}  // namespace engine
