/*
 * Stores a texture's pixels in memory and reads or writes them singly, in bulk or filtered. Writes
 * pass through Stored, which fits a colour to the format; single and filtered access find their
 * element through Index, which applies the wrap mode to each axis. Filtered reads first pass their
 * coordinates through Reduced so that they fit an int. Pixel access starts with CheckReadable,
 * because Apply can release the pixels for good.
 */
#include "platform/render/texture.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// A coordinate outside 0..size-1 mapped back inside by the wrap mode.
int Wrap(int i, int size, TextureWrapMode mode) {
  if (i >= 0 && i < size) return i;
  switch (mode) {
    case TextureWrapMode::Repeat: {
      // The remainder takes the sign of `i`: with size 4, -1 gives -1, which becomes 3.
      const int r = i % size;
      return r < 0 ? r + size : r;
    }
    case TextureWrapMode::Mirror: {
      // One period is the texture followed by its reflection, so the edge pixel appears twice.
      // With size 4 the period is 8: 4 maps to 3, and -1 becomes 7, then 0.
      const int period = 2 * size;
      int r = i % period;
      if (r < 0) r += period;
      return r < size ? r : period - 1 - r;
    }
    case TextureWrapMode::Clamp: break;
  }
  return i < 0 ? 0 : size - 1;
}

// From this size on a float texel coordinate has no fraction left, and well below it the floor
// and its neighbour still fit in an int.
constexpr float kWholeTexels = 16777216.0f;  // 2^24

// A texel coordinate (pixels, any float) brought to one whose floor converts to an int and reads
// the same texels: a huge one reduced by the wrap period (exact, as it is a whole number) or
// clamped just outside the edge; one that is not a number reads as 0.
float Reduced(float t, int size, TextureWrapMode mode) {
  // NaN fails this comparison and so reaches the test below.
  if (std::abs(t) < kWholeTexels) return t;
  if (std::isnan(t)) return 0.0f;
  switch (mode) {
    case TextureWrapMode::Repeat:
    case TextureWrapMode::Mirror: {
      // fmod of an infinity is NaN, which has no valid conversion to int.
      if (std::isinf(t)) return 0.0f;
      const int period = mode == TextureWrapMode::Repeat ? size : 2 * size;
      // The result keeps the sign of `t`; Wrap later brings a negative one inside.
      return std::fmod(t, static_cast<float>(period));
    }
    case TextureWrapMode::Clamp: break;
  }
  // Both texels of the blend then clamp to the same edge: -1 and 0 read texel 0, while size and
  // size + 1 read size - 1.
  return t < 0.0f ? -1.0f : static_cast<float>(size);
}

float Clamp01(float c) { return c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c); }

}  // namespace

Vector2 Texture::texelSize() const noexcept {
  return {1.0f / static_cast<float>(width()), 1.0f / static_cast<float>(height())};
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(width), height_(height), format_(format), mipChain_(mipChain) {
  // Checked before the pixels are allocated. The limit also keeps width * height at 2^28 or less,
  // so the int arithmetic in Index and the length checks cannot overflow.
  if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize)
    throw ArgumentError(
        fmt::format("a texture's sides must be 1 to {} pixels, not {} x {}", kMaxSize, width, height));
  // The fill goes through Stored as well, so an RGB24 texture starts with alpha 1.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Stored(Color::clear));
}

void Texture2D::CheckReadable() const {
  if (!readable_)
    throw InvalidOperationError(fmt::format("Texture '{}' is not readable: its pixels were released", name));
}

int Texture2D::Index(int x, int y) const {
  return Wrap(x, width_, wrapMode) + width_ * Wrap(y, height_, wrapMode);
}

Color Texture2D::Stored(const Color& c) const {
  switch (format_) {
    case TextureFormat::Alpha8: return {1.0f, 1.0f, 1.0f, Clamp01(c.a)};
    case TextureFormat::RGB24: return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), 1.0f};
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32: break;
  }
  return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
}

Color Texture2D::GetPixel(int x, int y) const {
  CheckReadable();
  return pixels_[static_cast<std::size_t>(Index(x, y))];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  CheckReadable();
  pixels_[static_cast<std::size_t>(Index(x, y))] = Stored(color);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  CheckReadable();
  // Texel centres lie at half pixels, hence the shift: at width 4, u = 0.5 gives 1.5, an equal
  // blend of texels 1 and 2.
  const float tx = Reduced(u * static_cast<float>(width_) - 0.5f, width_, wrapMode);
  const float ty = Reduced(v * static_cast<float>(height_) - 0.5f, height_, wrapMode);
  // Floor, not truncation, keeps the fraction in 0..1 below zero: -0.5 gives texel -1 and fraction
  // 0.5.
  const float fx = std::floor(tx);
  const float fy = std::floor(ty);
  const int x0 = static_cast<int>(fx);
  const int y0 = static_cast<int>(fy);
  const float ax = tx - fx;
  const float ay = ty - fy;
  // Neighbours may fall outside the texture; Index wraps each one, so under Repeat the last column
  // blends with the first.
  const auto at = [&](int x, int y) { return pixels_[static_cast<std::size_t>(Index(x, y))]; };
  const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), ax);
  const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), ax);
  return Color::LerpUnclamped(bottom, top, ay);
}

Array<Color> Texture2D::GetPixels() const {
  CheckReadable();
  return Array<Color>(pixels_);
}

void Texture2D::SetPixels(const Array<Color>& colors) {
  CheckReadable();
  // Checked before the first write, so an array of the wrong length leaves the pixels unchanged.
  if (colors.Length() != width_ * height_)
    throw ArgumentError(fmt::format("SetPixels needs {} colours for a {} x {} texture, not {}",
                                    width_ * height_, width_, height_, colors.Length()));
  for (int i = 0; i < colors.Length(); ++i) pixels_[static_cast<std::size_t>(i)] = Stored(colors[i]);
}

Array<Color32> Texture2D::GetPixels32() const {
  CheckReadable();
  std::vector<Color32> out(pixels_.begin(), pixels_.end());
  return Array<Color32>(std::move(out));
}

void Texture2D::SetPixels32(const Array<Color32>& colors) {
  CheckReadable();
  if (colors.Length() != width_ * height_)
    throw ArgumentError(fmt::format("SetPixels32 needs {} colours for a {} x {} texture, not {}",
                                    width_ * height_, width_, height_, colors.Length()));
  for (int i = 0; i < colors.Length(); ++i) pixels_[static_cast<std::size_t>(i)] = Stored(Color(colors[i]));
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  // Once the pixels are released, a further call throws here and is not counted.
  CheckReadable();
  ++applyCount_;
  if (makeNoLongerReadable) {
    readable_ = false;
    // Clearing alone keeps the capacity; shrink_to_fit asks for the memory back. The size and
    // format stay available.
    pixels_.clear();
    pixels_.shrink_to_fit();
  }
}

}  // namespace engine
