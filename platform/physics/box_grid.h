#pragma once
// A uniform grid over axis-aligned boxes (internal to the physics module). A query costs about
// the number of boxes near the queried box, not the number of boxes. Each box sits in the one
// cell that holds its lowest corner; the cell edge is twice the median box's largest side, and a
// box longer than that on some axis (a floor, a huge scale, an infinite extent) is kept aside and
// tested by every query.

#include <cmath>
#include <compare>
#include <cstddef>
#include <vector>

#include "platform/math/geometry.h"

namespace engine::detail {

// A box by its corners, as Bounds::min() and max() give them, so comparing corners answers
// exactly what Bounds::Intersects answers. A box with a NaN in it meets nothing.
struct Box {
  Vector3 lo;
  Vector3 hi;

  [[nodiscard]] static Box Of(const Bounds& bounds) { return {bounds.min(), bounds.max()}; }
  [[nodiscard]] bool Meets(const Box& o) const {
    return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y && lo.z <= o.hi.z &&
           hi.z >= o.lo.z;
  }
  [[nodiscard]] bool Inside(const Box& outer) const {
    return lo.x >= outer.lo.x && lo.y >= outer.lo.y && lo.z >= outer.lo.z && hi.x <= outer.hi.x &&
           hi.y <= outer.hi.y && hi.z <= outer.hi.z;
  }
  [[nodiscard]] bool HasNaN() const {
    return std::isnan(lo.x) || std::isnan(lo.y) || std::isnan(lo.z) || std::isnan(hi.x) || std::isnan(hi.y) ||
           std::isnan(hi.z);
  }
};

class BoxGrid {
 public:
  // Sorts the boxes into cells when `cells` is set; without, a query tests every box (cheaper
  // when only a few boxes are looked up). The boxes must stay in place until the next build.
  void Build(const std::vector<Box>& boxes, bool cells);

  // The ascending indices of every box that may intersect `box`: all that do, and the ones with
  // a NaN. A query box with a NaN gets every index.
  void Query(const Box& box, std::vector<std::size_t>& out) const;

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

  const std::vector<Box>* boxes_ = nullptr;
  bool cells_ = false;
  float cell_ = 1.0f;
  std::vector<Slot> slots_;            // one per box in a cell, sorted by cell then index
  std::vector<std::size_t> large_;     // boxes in no cell, ascending
  std::vector<std::size_t> unsorted_;  // boxes with a NaN, ascending
  std::vector<float> sides_;           // for the median, kept to reuse its storage
};

}  // namespace engine::detail
