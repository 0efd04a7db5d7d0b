#pragma once
// StrokeRecognizer: turns a drawn stroke (the screen positions a pointer passed through) into a
// 32 x 32 black-on-white stroke image, and scores such an image against a template image.
// A plain class, main thread only; it knows nothing of input, cameras or scenes.
//
// Stroke image (CreateStrokeTexture):
//   - none for fewer than kMinPoints positions, or when the bounding box's diagonal (3D length of
//     max - min) is below kMinDiagonal pixels; nothing is logged.
//   - cell of p: column = trunc(clamp((p.x - min.x) / size.x * 32, 0, 31)), row likewise with y;
//     an axis on which the box has no extent maps every position to cell 0. Row 0 is the bottom,
//     cell (x, y) is pixel x + 32 * y of the texture.
//   - each segment between consecutive positions paints the cells at t = k * 0.05, k = 0..20
//     (21 samples, both ends included). With brushWidth w >= 2 every sample also paints the cells
//     at distance 1..w-1 on both sides, across the segment, skipping those outside the grid: a
//     band up to 2w - 1 cells wide. A segment within one cell paints only that cell.
//   - background white (1, 1, 1, 1), ink opaque black (0, 0, 0, 1); applied, owned by the caller.
//
// Score (Compare): a cell is ink when its colour == Color::black (engine colour equality: squared
// 4-channel difference below 9.9999994e-11, alpha included). With templateInk the template's ink,
// strokeInk the stroke's and overlap the stroke ink lying on template ink, the score is
// overlap / templateInk when strictly more than half of the stroke's ink lies on the template
// (strokeInk - overlap < overlap), else 0. A template without ink therefore scores 0.

#include <bitset>
#include <optional>
#include <string_view>

#include "platform/math/vector.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"
#include "platform/runtime/checked.h"

namespace input {

// Logged at error level when Compare is given no template (none or destroyed).
inline constexpr std::string_view TemplateMissingText =
    "StrokeRecognizer: no template texture to compare the stroke with.";
// Logged at error level when the template's size differs from the stroke image's.
inline constexpr std::string_view TemplateSizeMismatchText =
    "StrokeRecognizer: the template texture is not 32 x 32 like the stroke image; the stroke scores 0.";

class StrokeRecognizer {
 public:
  static constexpr int kMinPoints = 10;
  // Shortest accepted bounding-box diagonal, in screen pixels (exactly this passes).
  static constexpr float kMinDiagonal = 20.0f;
  // Cells per side of the stroke image, and the scale of the cell mapping.
  static constexpr int kGridSize = 32;
  static constexpr int kHighestCell = kGridSize - 1;
  // Samples per segment are taken at t = k * kSamplingStep for k = 0..kSampleSteps.
  static constexpr float kSamplingStep = 0.05f;
  static constexpr int kSampleSteps = 20;
  static constexpr int kDefaultBrushWidth = 3;

  // The stroke's positions in screen pixels (origin bottom left, z 0), in drawing order. The owner
  // appends to it and starts a new stroke by assigning a fresh empty list.
  engine::List<engine::Vector3> points;
  // Brush width of the rasterised stroke; 1 or less gives the bare one-cell line.
  int brushWidth = kDefaultBrushWidth;

  // Write-only property BrushWidth.
  void set_BrushWidth(int width) noexcept { brushWidth = width; }

  // The ink cells of a 32 x 32 stroke image as bits, bit x + 32 * y set for an ink cell.
  using Mask = std::bitset<kGridSize * kGridSize>;

  // The stroke image of the current points, or none when the stroke is rejected. Leaves the points
  // as they are.
  [[nodiscard]] engine::AssetRef<engine::Texture2D> CreateStrokeTexture() const;
  // The same stroke's ink as a mask, without the image.
  [[nodiscard]] std::optional<Mask> CreateStrokeMask() const;
  // The ink cells of a 32 x 32 image (ink as Compare reads it). Throws as GetPixels does when its
  // pixels were released.
  [[nodiscard]] static Mask MaskOf(const engine::Texture2D& image);

  // Score from 0 to 1 of a stroke image against a template of the same size. A missing template
  // logs TemplateMissingText, a template of another size TemplateSizeMismatchText, and both score
  // 0. The stroke image must exist (none throws MissingReferenceError); a texture whose pixels
  // were released throws InvalidOperationError.
  [[nodiscard]] static float Compare(const engine::AssetRef<engine::Texture2D>& stroke,
                                     const engine::AssetRef<engine::Texture2D>& templateTexture);
  // The same score from masks: the counts are bit counts.
  [[nodiscard]] static float Compare(const Mask& stroke, const Mask& templateMask) noexcept;
};

namespace detail {
// The cell index (0..31) of a position `offset` = p - min along an axis of box extent `extent`.
// Zero extent (0 / 0) and NaN give cell 0 rather than an undefined conversion.
[[nodiscard]] int StrokeCell(float offset, float extent) noexcept;
}  // namespace detail

}  // namespace input
