#include "input/stroke_recognizer/stroke_recognizer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/math/color.h"
#include "platform/runtime/log.h"

namespace input {
namespace {

constexpr int kCellCount = StrokeRecognizer::kGridSize * StrokeRecognizer::kGridSize;

// A brush offset has length j cells, and from any cell of the grid one longer than the grid's
// diagonal (about 45.3) lands outside it; widths beyond this reach paint nothing more. The cap
// also keeps j * dy far from integer overflow for absurd widths.
constexpr int kMaxBrushReach = 2 * StrokeRecognizer::kGridSize;

// Ink cells of the stroke image, indexed x + 32 * y.
using InkMask = StrokeRecognizer::Mask;

bool InGrid(int x, int y) {
  return x >= 0 && x <= StrokeRecognizer::kHighestCell && y >= 0 && y <= StrokeRecognizer::kHighestCell;
}

void Paint(InkMask& ink, int x, int y) {
  assert(InGrid(x, y) && "stroke cell outside the grid");
  ink.set(static_cast<std::size_t>(x + StrokeRecognizer::kGridSize * y));
}

void PaintIfInGrid(InkMask& ink, int x, int y) {
  if (InGrid(x, y)) Paint(ink, x, y);
}

// Paints one segment between two cells: its samples and, for brushWidth >= 2, the cells across it.
void PaintSegment(InkMask& ink, int x0, int y0, int x1, int y1, int brushWidth) {
  const int dx = x1 - x0;
  const int dy = y1 - y0;
  const float len = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  // Clamped before the subtraction, so that INT_MIN cannot overflow it.
  const int reach = std::clamp(brushWidth, 1, kMaxBrushReach + 1) - 1;
  for (int k = 0; k <= StrokeRecognizer::kSampleSteps; ++k) {
    const float t = static_cast<float>(k) * StrokeRecognizer::kSamplingStep;
    const int cx = static_cast<int>(static_cast<float>(x0) + static_cast<float>(dx) * t);
    const int cy = static_cast<int>(static_cast<float>(y0) + static_cast<float>(dy) * t);
    Paint(ink, cx, cy);
    if (len == 0.0f) continue;
    for (int j = 1; j <= reach; ++j) {
      const float ox = static_cast<float>(j * dy) / len;
      const float oy = static_cast<float>(j * dx) / len;
      // Truncation toward zero: an offset landing at -0.5 still paints cell 0.
      PaintIfInGrid(ink, static_cast<int>(static_cast<float>(cx) + ox),
                    static_cast<int>(static_cast<float>(cy) - oy));
      PaintIfInGrid(ink, static_cast<int>(static_cast<float>(cx) - ox),
                    static_cast<int>(static_cast<float>(cy) + oy));
    }
  }
}

bool IsInk(const engine::Color& c) { return c == engine::Color::black; }

}  // namespace

namespace detail {

int StrokeCell(float offset, float extent) noexcept {
  const float scaled = offset / extent * static_cast<float>(StrokeRecognizer::kGridSize);
  if (!(scaled > 0.0f)) return 0;  // also 0 / 0 on an axis without extent, and NaN
  if (scaled >= static_cast<float>(StrokeRecognizer::kHighestCell)) return StrokeRecognizer::kHighestCell;
  return static_cast<int>(scaled);
}

}  // namespace detail

std::optional<StrokeRecognizer::Mask> StrokeRecognizer::CreateStrokeMask() const {
  const int count = points.Count();
  if (count < kMinPoints) return std::nullopt;

  engine::Vector3 min = points[0];
  engine::Vector3 max = points[0];
  for (int i = 1; i < count; ++i) {
    min = engine::Vector3::Min(min, points[i]);
    max = engine::Vector3::Max(max, points[i]);
  }
  const engine::Vector3 size = max - min;
  if (size.magnitude() < kMinDiagonal) return std::nullopt;

  const auto cellOf = [&](const engine::Vector3& p, int& x, int& y) {
    x = detail::StrokeCell(p.x - min.x, size.x);
    y = detail::StrokeCell(p.y - min.y, size.y);
  };
  InkMask ink;
  for (int i = 0; i + 1 < count; ++i) {
    int x0, y0, x1, y1;
    cellOf(points[i], x0, y0);
    cellOf(points[i + 1], x1, y1);
    PaintSegment(ink, x0, y0, x1, y1, brushWidth);
  }
  return ink;
}

engine::AssetRef<engine::Texture2D> StrokeRecognizer::CreateStrokeTexture() const {
  const std::optional<InkMask> ink = CreateStrokeMask();
  if (!ink) return {};
  engine::Array<engine::Color> cells(kCellCount);
  for (int i = 0; i < kCellCount; ++i)
    cells[i] = ink->test(static_cast<std::size_t>(i)) ? engine::Color::black : engine::Color::white;
  auto image = engine::AssetRef<engine::Texture2D>::Make(kGridSize, kGridSize);
  image->SetPixels(cells);
  image->Apply();
  return image;
}

StrokeRecognizer::Mask StrokeRecognizer::MaskOf(const engine::Texture2D& image) {
  assert(image.width() == kGridSize && image.height() == kGridSize && "stroke masks are 32 x 32");
  const engine::Array<engine::Color> cells = image.GetPixels();
  Mask ink;
  for (int i = 0; i < kCellCount; ++i)
    if (IsInk(cells[i])) ink.set(static_cast<std::size_t>(i));
  return ink;
}

float StrokeRecognizer::Compare(const Mask& stroke, const Mask& templateMask) noexcept {
  const int templateInk = static_cast<int>(templateMask.count());
  const int strokeInk = static_cast<int>(stroke.count());
  const int overlap = static_cast<int>((stroke & templateMask).count());
  if (strokeInk - overlap < overlap) return static_cast<float>(overlap) / static_cast<float>(templateInk);
  return 0.0f;
}

float StrokeRecognizer::Compare(const engine::AssetRef<engine::Texture2D>& stroke,
                                const engine::AssetRef<engine::Texture2D>& templateTexture) {
  if (!templateTexture) {
    engine::Debug::LogError(TemplateMissingText);
    return 0.0f;
  }
  const engine::Texture2D& strokeImage = *stroke;
  if (templateTexture->width() != strokeImage.width() || templateTexture->height() != strokeImage.height()) {
    engine::Debug::LogError(TemplateSizeMismatchText);
    return 0.0f;
  }
  const engine::Array<engine::Color> strokeCells = strokeImage.GetPixels();
  const engine::Array<engine::Color> templateCells = templateTexture->GetPixels();

  // Counts stay below 2^24, so integers give the same quotient as single-precision counts.
  int templateInk = 0;
  for (const engine::Color& c : templateCells)
    if (IsInk(c)) ++templateInk;
  int strokeInk = 0;
  int overlap = 0;
  for (int i = 0; i < strokeCells.Length(); ++i) {
    if (!IsInk(strokeCells[i])) continue;
    ++strokeInk;
    if (IsInk(templateCells[i])) ++overlap;
  }
  if (strokeInk - overlap < overlap) return static_cast<float>(overlap) / static_cast<float>(templateInk);
  return 0.0f;
}

}  // namespace input
