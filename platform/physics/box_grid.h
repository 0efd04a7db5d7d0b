#pragma once
// A uniform grid over axis-aligned boxes, rebuilt every physics step (internal to the physics
// module). A query costs about the number of boxes near the queried box, not the number of boxes.
// Each box sits in the one cell that holds its lowest corner; the cell edge is twice the median
// box's largest side, and a box longer than that on some axis (a floor, a huge scale, an infinite
// extent) is kept aside and tested by every query.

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

  // The cell of a point; false outside the range cells are counted in.
  [[nodiscard]] bool CellOf(const Vector3& point, Cell& cell) const;

  const std::vector<Bounds>* boxes_ = nullptr;
  bool cells_ = false;
  float cell_ = 1.0f;
  std::vector<Slot> slots_;            // one per box in a cell, sorted by cell then index
  std::vector<std::size_t> large_;     // boxes in no cell, ascending
  std::vector<std::size_t> unsorted_;  // boxes with a NaN, ascending
  std::vector<float> sides_;           // for the median, kept to reuse its storage
};

}  // namespace engine::detail
