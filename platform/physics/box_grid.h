#pragma once
// A uniform grid over axis-aligned boxes, rebuilt every physics step (internal to the physics
// module). Pair finding and box queries cost about the number of boxes near each box, not the
// number of boxes. The cell edge is the median box's largest side; a box spanning more than eight
// cells (a floor, a huge scale, an infinite extent) is kept aside and tested by every query.

#include <compare>
#include <cstddef>
#include <vector>

#include "platform/math/geometry.h"

namespace engine::detail {

class BoxGrid {
 public:
  // Sorts the boxes into cells when `cells` is set; without, a query tests every box (cheaper
  // when only a few boxes are looked up).
  void Build(const std::vector<Bounds>& boxes, bool cells);

  // The ascending indices of every box that may intersect `box`: all that do, and the ones with
  // a NaN. A query box with a NaN gets every index.
  void Query(const Bounds& box, std::vector<std::size_t>& out) const;

 private:
  struct Cell {
    int x = 0, y = 0, z = 0;
    friend auto operator<=>(const Cell&, const Cell&) = default;
  };
  struct Slot {
    Cell cell;
    std::size_t index = 0;
    friend auto operator<=>(const Slot&, const Slot&) = default;
  };

  // The cells a box covers; false when it would cover too many or is not finite.
  [[nodiscard]] bool CellRange(const Bounds& box, Cell& lo, Cell& hi) const;
  template <class F>
  void ForEachCell(const Cell& lo, const Cell& hi, F&& f) const;

  const std::vector<Bounds>* boxes_ = nullptr;
  bool cells_ = false;
  float cell_ = 1.0f;
  std::vector<Slot> slots_;            // one per box and cell, sorted by cell then index
  std::vector<std::size_t> large_;     // boxes in no cell, ascending
  std::vector<std::size_t> unsorted_;  // boxes with a NaN, ascending
  std::vector<float> sides_;           // for the median, kept to reuse its storage
};

template <class F>
void BoxGrid::ForEachCell(const Cell& lo, const Cell& hi, F&& f) const {
  for (int x = lo.x; x <= hi.x; ++x)
    for (int y = lo.y; y <= hi.y; ++y)
      for (int z = lo.z; z <= hi.z; ++z) f(Cell{x, y, z});
}

}  // namespace engine::detail
