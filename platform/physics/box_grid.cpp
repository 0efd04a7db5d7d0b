#include "platform/physics/box_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::detail {
namespace {

constexpr double kMaxCoordinate = 1e9;   // cell coordinates stay well inside int
constexpr double kMaxQueryCells = 4096;  // a query over more cells tests every box instead

int CellCoordinate(float value, double perEdge, bool& inRange) {
  const double v = std::floor(static_cast<double>(value) * perEdge);
  if (!(v >= -kMaxCoordinate && v <= kMaxCoordinate)) {
    inRange = false;
    return 0;
  }
  return static_cast<int>(v);
}

}  // namespace

bool BoxGrid::CellsOf(const Box& box, Cell& lo, Cell& hi) const {
  bool inRange = true;
  lo = {CellCoordinate(box.lo.x, perEdge_, inRange), CellCoordinate(box.lo.y, perEdge_, inRange),
        CellCoordinate(box.lo.z, perEdge_, inRange)};
  hi = {CellCoordinate(box.hi.x, perEdge_, inRange), CellCoordinate(box.hi.y, perEdge_, inRange),
        CellCoordinate(box.hi.z, perEdge_, inRange)};
  return inRange;
}

std::size_t BoxGrid::Slot(const Cell& cell) const {
  const std::size_t mask = table_.size() - 1;
  std::uint32_t h = static_cast<std::uint32_t>(cell.x) * 0x9E3779B1u;
  h = (h ^ static_cast<std::uint32_t>(cell.y)) * 0x85EBCA77u;
  h = (h ^ static_cast<std::uint32_t>(cell.z)) * 0xC2B2AE3Du;
  std::size_t slot = (h ^ (h >> 16)) & mask;
  while (table_[slot].count != 0 && !(table_[slot].cell == cell)) slot = (slot + 1) & mask;
  return slot;
}

void BoxGrid::Build(const std::vector<Box>& boxes, bool cells) {
  boxes_ = &boxes;
  cells_ = cells;
  table_.clear();
  items_.clear();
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
  perEdge_ = 1.0 / static_cast<double>(cell_);

  // Which boxes go into cells, and into how many.
  spans_.assign(boxes.size(), Span{});
  std::size_t placements = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    const Vector3 size = b.hi - b.lo;
    Cell& lo = spans_[i].lo;
    Cell hi;
    if (b.HasNaN()) {
      unsorted_.push_back(i);
    } else if (!(size.x <= cell_ && size.y <= cell_ && size.z <= cell_) || !CellsOf(b, lo, hi) ||
               hi.x - lo.x > 1 || hi.y - lo.y > 1 || hi.z - lo.z > 1) {
      large_.push_back(i);  // the last test guards against rounding in the cell division
    } else {
      Span& span = spans_[i];
      span.x = static_cast<std::uint8_t>(hi.x - lo.x), span.y = static_cast<std::uint8_t>(hi.y - lo.y);
      span.z = static_cast<std::uint8_t>(hi.z - lo.z);
      span.cells = static_cast<std::uint8_t>((span.x + 1) * (span.y + 1) * (span.z + 1));
      placements += span.cells;
    }
  }
  if (placements == 0) return;

  // Count the boxes of each cell, then lay the cells out one after another, each with its boxes
  // in ascending order.
  table_.assign(std::bit_ceil(2 * placements), Bucket{});
  placed_.clear();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Span& span = spans_[i];
    if (span.cells == 0) continue;
    for (int x = span.lo.x; x <= span.lo.x + span.x; ++x)
      for (int y = span.lo.y; y <= span.lo.y + span.y; ++y)
        for (int z = span.lo.z; z <= span.lo.z + span.z; ++z) {
          const Cell cell{x, y, z};
          const std::size_t slot = Slot(cell);
          table_[slot].cell = cell;
          ++table_[slot].count;
          placed_.push_back(static_cast<std::uint32_t>(slot));
        }
  }
  // Each bucket's count goes back to zero here and is counted up again as its boxes are filled in
  // through the slots kept above, so no lookup happens meanwhile.
  std::uint32_t first = 0;
  for (Bucket& bucket : table_) {
    bucket.first = first;
    first += bucket.count;
    bucket.count = 0;
  }
  items_.resize(placements);
  auto slot = placed_.begin();
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::uint8_t k = 0; k < spans_[i].cells; ++k, ++slot) {
      Bucket& bucket = table_[*slot];
      items_[bucket.first + bucket.count++] = static_cast<std::uint32_t>(i);
    }
}

void BoxGrid::TestEvery(const Box& box, std::vector<std::size_t>& out) const {
  const std::vector<Box>& boxes = *boxes_;
  auto nan = unsorted_.begin();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const bool unsortable = nan != unsorted_.end() && *nan == i;
    if (unsortable) ++nan;
    if (unsortable || box.Meets(boxes[i])) out.push_back(i);
  }
}

void BoxGrid::Query(const Box& box, std::vector<std::size_t>& out) const {
  out.clear();
  const std::vector<Box>& boxes = *boxes_;
  if (box.HasNaN()) {
    for (std::size_t i = 0; i < boxes.size(); ++i) out.push_back(i);
    return;
  }
  // Cells are counted the same way for every box, so two boxes that meet share a cell.
  Cell lo, hi;
  const bool ranged = cells_ && CellsOf(box, lo, hi) &&
                      (static_cast<double>(hi.x) - lo.x + 1.0) * (static_cast<double>(hi.y) - lo.y + 1.0) *
                              (static_cast<double>(hi.z) - lo.z + 1.0) <=
                          kMaxQueryCells;
  if (!ranged) return TestEvery(box, out);
  if (!table_.empty())
    for (int x = lo.x; x <= hi.x; ++x)
      for (int y = lo.y; y <= hi.y; ++y)
        for (int z = lo.z; z <= hi.z; ++z) {
          const Bucket& bucket = table_[Slot(Cell{x, y, z})];
          for (std::uint32_t k = bucket.first; k < bucket.first + bucket.count; ++k)
            if (box.Meets(boxes[items_[k]])) out.push_back(items_[k]);
        }
  for (std::size_t i : large_)
    if (box.Meets(boxes[i])) out.push_back(i);
  out.insert(out.end(), unsorted_.begin(), unsorted_.end());
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());  // a box in two cells is found twice
}

}  // namespace engine::detail
