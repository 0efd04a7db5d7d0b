#pragma once
// A uniform grid over axis-aligned boxes, rebuilt every physics step (internal to the physics
// module). Pair finding and box queries cost about the number of boxes near each box, not the
// number of boxes. The cell edge is the median box's largest side; a box spanning more than a few
// dozen cells (a floor, a huge scale, an infinite extent) is kept aside and met with every box.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/geometry.h"

namespace engine::detail {

class BoxGrid {
 public:
  // Boxes with a NaN in them meet nothing in ForEachPair; Query always returns them.
  void Build(const std::vector<Bounds>& boxes);

  // Calls f(i, j), i < j, once for every two boxes of the last Build that intersect.
  template <class F>
  void ForEachPair(F&& f) const;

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
  enum class Place : std::uint8_t { Grid, Large, Unsorted };

  // The cells a box covers; false when it would cover too many or is not finite.
  [[nodiscard]] bool CellRange(const Bounds& box, Cell& lo, Cell& hi) const;
  template <class F>
  void ForEachCell(const Cell& lo, const Cell& hi, F&& f) const;

  const std::vector<Bounds>* boxes_ = nullptr;
  float cell_ = 1.0f;
  std::vector<Place> place_;
  std::vector<Cell> first_;            // each grid box's lowest cell
  std::vector<Slot> slots_;            // one per box and cell, sorted by cell then index
  std::vector<std::size_t> large_;     // ascending
  std::vector<std::size_t> unsorted_;  // boxes with a NaN, ascending
};

template <class F>
void BoxGrid::ForEachCell(const Cell& lo, const Cell& hi, F&& f) const {
  for (int x = lo.x; x <= hi.x; ++x)
    for (int y = lo.y; y <= hi.y; ++y)
      for (int z = lo.z; z <= hi.z; ++z) f(Cell{x, y, z});
}

template <class F>
void BoxGrid::ForEachPair(F&& f) const {
  const std::vector<Bounds>& boxes = *boxes_;
  // Two grid boxes share a run of cells; they are met in the lowest cell they share only.
  for (std::size_t begin = 0; begin < slots_.size();) {
    std::size_t end = begin + 1;
    while (end < slots_.size() && slots_[end].cell == slots_[begin].cell) ++end;
    const Cell& cell = slots_[begin].cell;
    for (std::size_t a = begin; a < end; ++a) {
      const std::size_t i = slots_[a].index;
      for (std::size_t b = a + 1; b < end; ++b) {
        const std::size_t j = slots_[b].index;
        const Cell& fi = first_[i];
        const Cell& fj = first_[j];
        const Cell shared{fi.x > fj.x ? fi.x : fj.x, fi.y > fj.y ? fi.y : fj.y, fi.z > fj.z ? fi.z : fj.z};
        if (shared == cell && boxes[i].Intersects(boxes[j])) f(i, j);
      }
    }
    begin = end;
  }
  for (std::size_t k = 0; k < large_.size(); ++k) {
    const std::size_t l = large_[k];
    for (std::size_t j = 0; j < boxes.size(); ++j) {
      if (j == l || place_[j] == Place::Unsorted || (place_[j] == Place::Large && j < l)) continue;
      if (boxes[l].Intersects(boxes[j])) l < j ? f(l, j) : f(j, l);
    }
  }
}

}  // namespace engine::detail
