#include "platform/physics/box_grid.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr double kMaxCoordinate = 1e9;   // cell coordinates stay well inside int
constexpr double kMaxQueryCells = 4096;  // a query over more cells tests every box instead

}  // namespace

bool BoxGrid::CellOf(const Vector3& point, Cell& cell) const {
  const double edge = static_cast<double>(cell_);
  int c[3];
  const float coordinates[3] = {point.x, point.y, point.z};
  for (int i = 0; i < 3; ++i) {
    const double v = std::floor(static_cast<double>(coordinates[i]) / edge);
    if (!(v >= -kMaxCoordinate && v <= kMaxCoordinate)) return false;
    c[i] = static_cast<int>(v);
  }
  cell = {c[0], c[1], c[2]};
  return true;
}

void BoxGrid::Build(const std::vector<Box>& boxes, bool cells) {
  boxes_ = &boxes;
  cells_ = cells;
  slots_.clear();
  large_.clear();
  unsorted_.clear();
  if (!cells) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].HasNaN()) unsorted_.push_back(i);
    return;
  }

  std::vector<float>& sides = sides_;
  sides.clear();
  for (const Box& b : boxes) {
    const Vector3 size = b.hi - b.lo;
    const float side = std::max({size.x, size.y, size.z});
    if (std::isfinite(side) && side > 0.0f) sides.push_back(side);
  }
  cell_ = 1.0f;
  if (!sides.empty()) {
    auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
    std::nth_element(sides.begin(), middle, sides.end());
    cell_ = 2.0f * *middle;
  }

  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Vector3 size = boxes[i].hi - boxes[i].lo;
    Cell cell;
    if (boxes[i].HasNaN())
      unsorted_.push_back(i);
    else if (!(size.x <= cell_ && size.y <= cell_ && size.z <= cell_) || !CellOf(boxes[i].lo, cell))
      large_.push_back(i);
    else
      slots_.push_back(Slot{cell, i});
  }
  std::sort(slots_.begin(), slots_.end());
}

void BoxGrid::Query(const Box& box, std::vector<std::size_t>& out) const {
  out.clear();
  const std::vector<Box>& boxes = *boxes_;
  if (box.HasNaN()) {
    for (std::size_t i = 0; i < boxes.size(); ++i) out.push_back(i);
    return;
  }
  // A box in the grid is at most one cell long, so its lowest corner lies less than a cell (with
  // room for rounding) below the query's.
  Cell lo, hi;
  const bool ranged = cells_ && CellOf(box.lo - Vector3::one * (1.25f * cell_), lo) && CellOf(box.hi, hi) &&
                      (static_cast<double>(hi.x - lo.x) + 1.0) * (static_cast<double>(hi.y - lo.y) + 1.0) *
                              (static_cast<double>(hi.z - lo.z) + 1.0) <=
                          kMaxQueryCells;
  if (!ranged) {
    auto nan = unsorted_.begin();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const bool unsortable = nan != unsorted_.end() && *nan == i;
      if (unsortable) ++nan;
      if (unsortable || box.Meets(boxes[i])) out.push_back(i);
    }
    return;
  }
  for (int x = lo.x; x <= hi.x; ++x)
    for (int y = lo.y; y <= hi.y; ++y) {
      auto it = std::lower_bound(slots_.begin(), slots_.end(), Slot{Cell{x, y, lo.z}, 0});
      for (; it != slots_.end() && it->cell.x == x && it->cell.y == y && it->cell.z <= hi.z; ++it)
        if (box.Meets(boxes[it->index])) out.push_back(it->index);
    }
  for (std::size_t i : large_)
    if (box.Meets(boxes[i])) out.push_back(i);
  out.insert(out.end(), unsorted_.begin(), unsorted_.end());
  std::sort(out.begin(), out.end());
}

}  // namespace engine::detail
