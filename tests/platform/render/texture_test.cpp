// Texture2D pixels: addressing, wrap modes, formats, bilinear reads and readability.
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// Gives the 4 x 2 texture's pixel (x, y) red x/4 and green y/2.
void PaintGradient(Texture2D& t) {
  // Each of the eight pixels gets its own colour, so a read tells which pixel it came from.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      t.SetPixel(x, y, Color(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 2.0f, 0, 1));
}

TEST(Texture2DTest, PixelsOutsideAreClampedToTheEdgeByDefault) {
  Texture2D t(4, 2);
  PaintGradient(t);
  struct Case {
    int x, y;
    int expectX, expectY;
  };
  // Each axis is clamped separately: (7, -5) goes to the last column and the bottom row, (-9, 9)
  // to the first column and the top row.
  const Case cases[] = {{0, 0, 0, 0},  {3, 1, 3, 1},  {-1, 0, 0, 0}, {4, 1, 3, 1},
                        {7, -5, 3, 0}, {-9, 9, 0, 1}, {2, 2, 2, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(t.GetPixel(c.x, c.y),
              Color(static_cast<float>(c.expectX) / 4.0f, static_cast<float>(c.expectY) / 2.0f, 0, 1))
        << c.x << ", " << c.y;
  t.SetPixel(10, -3, Color::blue);  // lands on the nearest edge pixel
  EXPECT_EQ(t.GetPixel(3, 0), Color::blue);

  // Repeat takes the remainder by the size, with a result that is not negative: x = -1 becomes 3
  // and x = 5 becomes 1 at width 4, y = 3 becomes 1 at height 2.
  t.wrapMode = TextureWrapMode::Repeat;
  EXPECT_EQ(t.GetPixel(-1, 0), t.GetPixel(3, 0));
  EXPECT_EQ(t.GetPixel(5, 3), t.GetPixel(1, 1));
  // Mirror repeats the edge pixel before it runs back, so -1 reads pixel 0 and 4 reads pixel 3.
  t.wrapMode = TextureWrapMode::Mirror;
  EXPECT_EQ(t.GetPixel(-1, 0), t.GetPixel(0, 0));
  EXPECT_EQ(t.GetPixel(4, 0), t.GetPixel(3, 0));
}

TEST(Texture2DTest, PixelArraysRunRowByRowFromTheBottom) {
  Texture2D t(4, 2);
  PaintGradient(t);
  const Array<Color> pixels = t.GetPixels();
  ASSERT_EQ(pixels.Length(), 8);
  // The index is x + width * y, so pixel (1, 1) is element 5. The same element is cleared through
  // SetPixels32 below.
  EXPECT_EQ(pixels[1 + 4 * 1], t.GetPixel(1, 1));
  const Array<Color32> bytes = t.GetPixels32();
  EXPECT_EQ(bytes[3], Color32(191, 0, 0, 255)) << "0.75 * 255 truncated";

  Array<Color32> white(8, Color32(255, 255, 255, 255));
  white[5] = Color32(0, 0, 0, 0);
  t.SetPixels32(white);
  EXPECT_EQ(t.GetPixel(1, 1), Color::clear);
  EXPECT_EQ(t.GetPixel(0, 0), Color::white) << "white and black are stored exactly";
  // The array must hold exactly width * height = 8 elements; one too few and one too many are both
  // refused.
  EXPECT_THROW(t.SetPixels(Array<Color>(7)), ArgumentError);
  EXPECT_THROW(t.SetPixels32(Array<Color32>(9)), ArgumentError);
}

TEST(Texture2DTest, FormatsStoreTheirChannelsClampedToOne) {
  Texture2D rgba(1, 1);
  EXPECT_EQ(rgba.format(), TextureFormat::RGBA32);
  EXPECT_EQ(rgba.GetPixel(0, 0), Color::clear) << "new pixels are transparent black";
  // Red 2 is cut to 1 and green -1 to 0, while the values already in range are kept.
  rgba.SetPixel(0, 0, Color(2, -1, 0.5f, 0.25f));
  EXPECT_EQ(rgba.GetPixel(0, 0), Color(1, 0, 0.5f, 0.25f));
  // RGB24 has no alpha channel: the alpha of 0 written here is dropped and the pixel reads as
  // opaque.
  Texture2D rgb(1, 1, TextureFormat::RGB24);
  rgb.SetPixel(0, 0, Color(0.5f, 0.5f, 0.5f, 0));
  EXPECT_EQ(rgb.GetPixel(0, 0), Color(0.5f, 0.5f, 0.5f, 1));
  // Alpha8 keeps the alpha alone. The black written here is lost and the colour channels read as
  // 1.
  Texture2D alpha(1, 1, TextureFormat::Alpha8);
  alpha.SetPixel(0, 0, Color(0, 0, 0, 0.5f));
  EXPECT_EQ(alpha.GetPixel(0, 0), Color(1, 1, 1, 0.5f));
  // Sizes run from 1 to kMaxSize; zero, a negative size and one above the limit are refused.
  EXPECT_THROW(Texture2D(0, 4), ArgumentError);
  EXPECT_THROW(Texture2D(4, -1), ArgumentError);
  EXPECT_THROW(Texture2D(Texture2D::kMaxSize + 1, 1), ArgumentError);
}

// Texture coordinates (x / width, y / height) are a pixel's lower-left corner, halfway between
// texel centres.
TEST(Texture2DTest, BilinearReadsBlendTheNeighbouringTexels) {
  Texture2D t(2, 1);
  t.SetPixel(0, 0, Color::black);
  t.SetPixel(1, 0, Color::white);
  // A read lies at u * width - 0.5 in texels. Here 0.25 * 2 - 0.5 = 0 hits texel 0 exactly, and u
  // = 0.5 gives 0.5, an equal mix of both texels. At u = 0 the position is -0.5, where the left
  // neighbour is clamped back to texel 0.
  EXPECT_EQ(t.GetPixelBilinear(0.25f, 0.5f), Color::black) << "texel 0's centre";
  EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(t.GetPixelBilinear(0.0f, 0.0f), Color::black) << "clamped at the edge";
  EXPECT_EQ(t.GetPixelBilinear(1.0f, 1.0f), Color::white);
  // At u = 0 the left neighbour of texel 0 is now texel 1, so the same position gives half black
  // and half white.
  t.wrapMode = TextureWrapMode::Repeat;
  EXPECT_EQ(t.GetPixelBilinear(0.0f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1)) << "wraps to texel 1";
}

// Coordinates from a broken mesh (huge, infinite, NaN) still read a texel by the wrap mode.
TEST(Texture2DTest, BilinearReadsFarOutsideFollowTheWrapMode) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Color texels[] = {Color::red, Color::green, Color::blue};
  Texture2D t(3, 1);
  for (int x = 0; x < 3; ++x) t.SetPixel(x, 0, texels[x]);

  struct Case {
    float u;
    Color clamped;
  };
  // Values such as 1e10 do not fit a 32-bit int, so they must be brought into range before they
  // become an index. 3e38 is still finite, but times the width of 3 it passes the largest float,
  // about 3.4e38. NaN is expected to read the first texel.
  const Case cases[] = {{1e10f, Color::blue}, {-1e10f, Color::red}, {kInf, Color::blue},
                        {-kInf, Color::red},  {kNaN, Color::red},   {3e38f, Color::blue}};
  for (const Case& c : cases) {
    t.wrapMode = TextureWrapMode::Clamp;
    EXPECT_EQ(t.GetPixelBilinear(c.u, 0.5f), c.clamped) << c.u;
    // The same values are tried as v. With a height of one, all of them must end in the single
    // row, and u = 0.5 is the centre of the green texel.
    EXPECT_EQ(t.GetPixelBilinear(0.5f, c.u), t.GetPixelBilinear(0.5f, 0.5f)) << c.u << ": one row";
    for (const TextureWrapMode mode : {TextureWrapMode::Repeat, TextureWrapMode::Mirror}) {
      t.wrapMode = mode;
      const Color read = t.GetPixelBilinear(c.u, 0.5f);
      // Infinity and NaN name no particular texel under these modes, so any of the three is
      // accepted, but a blend of two is not.
      EXPECT_TRUE(read == texels[0] || read == texels[1] || read == texels[2])
          << c.u << ": a whole texel, as a float this large has no fraction";
    }
  }
  // The position 3 * 2^24 is a multiple of the repeat period 3 and of the mirror period 6, so both
  // modes land on texel 0. Floats of that size are 4 apart, so the half-texel shift is lost in
  // float arithmetic.
  for (const TextureWrapMode mode : {TextureWrapMode::Repeat, TextureWrapMode::Mirror}) {
    t.wrapMode = mode;
    EXPECT_EQ(t.GetPixelBilinear(16777216.0f, 0.5f), Color::red) << "3 * 2^24 texels: whole periods";
  }
}

TEST(Texture2DTest, ApplyCountsAndCanReleaseThePixels) {
  Texture2D t(2, 2);
  t.Apply();
  t.Apply(false);
  EXPECT_EQ(t.applyCount(), 2);
  EXPECT_TRUE(t.isReadable());
  // The second argument releases the pixels. After that, reads throw instead of returning stale or
  // empty data.
  t.Apply(true, true);
  EXPECT_FALSE(t.isReadable());
  EXPECT_THROW((void)t.GetPixel(0, 0), InvalidOperationError);
  EXPECT_THROW((void)t.GetPixels32(), InvalidOperationError);
  EXPECT_EQ(t.width(), 2) << "the size stays";
}

TEST(RenderTextureAndSprite, SizesAreCheckedAndStatesKept) {
  RenderTexture target(256, 256, 16);
  EXPECT_FALSE(target.IsCreated());
  EXPECT_TRUE(target.Create());
  EXPECT_TRUE(target.IsCreated());
  // Creating and releasing change the state without ending the object: the same target can be
  // asked again afterwards.
  target.Release();
  EXPECT_FALSE(target.IsCreated());
  EXPECT_THROW(RenderTexture(256, 256, 8), ArgumentError);
  EXPECT_FALSE(RenderTexture::active());
  RenderTexture::set_active(target);
  EXPECT_EQ(RenderTexture::active().Get(), &target);
  // The active target is shared by the whole process, and target is a local of this test. It is
  // cleared here so that no later test finds a pointer to a destroyed object.
  RenderTexture::ResetForTests();

  auto texture = AssetRef<Texture2D>::Make(64, 32);
  texture->name = "Paw";
  auto sprite = Sprite::Create(texture, Rect(0, 0, 32, 32), Vector2(0.5f, 0.5f));
  EXPECT_EQ(sprite->name, "Paw");
  // The pivot is passed as a fraction of the rectangle and returned in pixels: 0.5 * 32 = 16.
  EXPECT_EQ(sprite->pivot(), Vector2(16, 16)) << "pixels";
  EXPECT_TRUE(sprite->texture() == texture);
  // The rectangle would end at x = 40 + 32 = 72, past the texture's width of 64.
  EXPECT_THROW((void)Sprite::Create(texture, Rect(40, 0, 32, 32), Vector2::zero), ArgumentError);
  EXPECT_THROW((void)Sprite::Create(nullptr, Rect(0, 0, 1, 1), Vector2::zero), ArgumentNullError);
}

}  // namespace
}  // namespace engine
