#include "platform/physics/box_grid.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr double kMaxCells = 8.0;       // per box; more and it is kept aside
constexpr double kMaxCoordinate = 1e9;  // cell coordinates stay well inside int

bool HasNaN(const Bounds& b) {
  const Vector3 lo = b.min(), hi = b.max();
  for (int i = 0; i < 3; ++i)
    if (std::isnan(lo[i]) || std::isnan(hi[i])) return true;
  return false;
}

}  // namespace

bool BoxGrid::CellRange(const Bounds& box, Cell& lo, Cell& hi) const {
  const Vector3 min = box.min(), max = box.max();
  double cells = 1.0;
  int low[3], high[3];
  for (int i = 0; i < 3; ++i) {
    const double a = std::floor(static_cast<double>(min[i]) / static_cast<double>(cell_));
    const double b = std::floor(static_cast<double>(max[i]) / static_cast<double>(cell_));
    if (!(a >= -kMaxCoordinate && b <= kMaxCoordinate && a <= b)) return false;
    cells *= b - a + 1.0;
    if (cells > kMaxCells) return false;
    low[i] = static_cast<int>(a);
    high[i] = static_cast<int>(b);
  }
  lo = {low[0], low[1], low[2]};
  hi = {high[0], high[1], high[2]};
  return true;
}

void BoxGrid::Build(const std::vector<Bounds>& boxes, bool cells) {
  boxes_ = &boxes;
  cells_ = cells;
  slots_.clear();
  large_.clear();
  unsorted_.clear();
  if (!cells) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (HasNaN(boxes[i])) unsorted_.push_back(i);
    return;
  }

  std::vector<float>& sides = sides_;
  sides.clear();
  for (const Bounds& b : boxes) {
    const Vector3 size = b.size();
    const float side = std::max({size.x, size.y, size.z});
    if (std::isfinite(side) && side > 0.0f) sides.push_back(side);
  }
  cell_ = 1.0f;
  if (!sides.empty()) {
    auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
    std::nth_element(sides.begin(), middle, sides.end());
    cell_ = *middle;
  }

  for (std::size_t i = 0; i < boxes.size(); ++i) {
    Cell lo, hi;
    if (HasNaN(boxes[i]))
      unsorted_.push_back(i);
    else if (!CellRange(boxes[i], lo, hi))
      large_.push_back(i);
    else
      ForEachCell(lo, hi, [&](const Cell& c) { slots_.push_back(Slot{c, i}); });
  }
  std::sort(slots_.begin(), slots_.end());
}

void BoxGrid::Query(const Bounds& box, std::vector<std::size_t>& out) const {
  out.clear();
  const std::vector<Bounds>& boxes = *boxes_;
  Cell lo, hi;
  if (HasNaN(box)) {
    for (std::size_t i = 0; i < boxes.size(); ++i) out.push_back(i);
    return;
  }
  if (!cells_ || !CellRange(box, lo, hi)) {
    auto nan = unsorted_.begin();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const bool unsortable = nan != unsorted_.end() && *nan == i;
      if (unsortable) ++nan;
      if (unsortable || box.Intersects(boxes[i])) out.push_back(i);
    }
    return;
  }
  ForEachCell(lo, hi, [&](const Cell& c) {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), Slot{c, 0});
    for (; it != slots_.end() && it->cell == c; ++it)
      if (box.Intersects(boxes[it->index])) out.push_back(it->index);
  });
  for (std::size_t i : large_)
    if (box.Intersects(boxes[i])) out.push_back(i);
  out.insert(out.end(), unsorted_.begin(), unsorted_.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace engine::detail
