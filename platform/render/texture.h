#pragma once
// Textures, headless. Texture is the base (size, wrap and filter modes); Texture2D keeps its
// pixels in memory as colours, readable and writable by scripts.
//
// Pixels are addressed (x, y) from the bottom-left corner; arrays run row by row from the bottom
// row up (element x + width * y). Coordinates outside the texture follow the wrap mode: Clamp
// (the default here) uses the nearest edge pixel, Repeat wraps, Mirror reflects. Every format is
// 8 bits per channel, so stored channels are clamped to 0..1; RGB24 stores alpha 1 and Alpha8
// stores only alpha (reading back white with that alpha).

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/asset.h"
#include "platform/runtime/checked.h"

namespace engine {

enum class TextureFormat : int { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };
enum class TextureWrapMode : int { Repeat = 0, Clamp = 1, Mirror = 2 };
enum class FilterMode : int { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture : public Asset {
 public:
  ENGINE_ASSET(Texture)

  [[nodiscard]] virtual int width() const noexcept = 0;
  [[nodiscard]] virtual int height() const noexcept = 0;
  // (1 / width, 1 / height).
  [[nodiscard]] Vector2 texelSize() const noexcept;

  TextureWrapMode wrapMode = TextureWrapMode::Clamp;
  FilterMode filterMode = FilterMode::Bilinear;
  int anisoLevel = 1;
};

class Texture2D final : public Texture {
 public:
  ENGINE_ASSET(Texture2D)

  // Largest side, in pixels.
  static constexpr int kMaxSize = 16384;

  // A readable texture of transparent black pixels. Throws ArgumentError unless both sides are in
  // 1..kMaxSize.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

  [[nodiscard]] int width() const noexcept override { return width_; }
  [[nodiscard]] int height() const noexcept override { return height_; }
  [[nodiscard]] TextureFormat format() const noexcept { return format_; }
  [[nodiscard]] bool mipChain() const noexcept { return mipChain_; }
  // False after Apply(..., makeNoLongerReadable = true): every pixel access then throws
  // InvalidOperationError.
  [[nodiscard]] bool isReadable() const noexcept { return readable_; }

  // One pixel; coordinates outside follow wrapMode.
  [[nodiscard]] Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  // Filtered read at texture coordinates (u, v) in 0..1: texel (u * width - 0.5, v * height - 0.5)
  // blended with its neighbours, outside coordinates following wrapMode however far out (a NaN
  // coordinate reads texel 0; an infinite one the edge when clamped, else texel 0).
  [[nodiscard]] Color GetPixelBilinear(float u, float v) const;

  // Every pixel, bottom row first. The Set forms throw ArgumentError unless the array has exactly
  // width * height elements.
  [[nodiscard]] Array<Color> GetPixels() const;
  void SetPixels(const Array<Color>& colors);
  [[nodiscard]] Array<Color32> GetPixels32() const;
  void SetPixels32(const Array<Color32>& colors);

  // Uploads the pixels (headless: counts the call).
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  [[nodiscard]] int applyCount() const noexcept { return applyCount_; }

 private:
  [[nodiscard]] int Index(int x, int y) const;
  [[nodiscard]] Color Stored(const Color& color) const;
  void CheckReadable() const;

  int width_;
  int height_;
  TextureFormat format_;
  bool mipChain_;
  bool readable_ = true;
  int applyCount_ = 0;
  std::vector<Color> pixels_;
};

}  // namespace engine
