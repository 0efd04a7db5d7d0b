#pragma once
// A uniform grid over axis-aligned boxes (internal to the physics module). A query costs about
// the number of boxes near the queried box, not the number of boxes. The cell edge is twice the
// median box's largest side; a box sits in every cell it overlaps (at most two along each axis),
// and the cells are found through a hash of their coordinates. A box longer than a cell on some
// axis (a floor, a huge scale, an infinite extent) is kept aside and tested by every query.

#include <cmath>
#include <cstddef>
#include <cstdint>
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
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  // A cell with boxes in it: they are items_[first, first + count), ascending.
  struct Bucket {
    Cell cell;
    std::uint32_t first = 0;
    std::uint32_t count = 0;  // 0: an empty place in the table
  };
  // The cells a box overlaps: from `lo`, one more along each axis where set; none when `cells` is 0.
  struct Span {
    Cell lo;
    std::uint8_t x = 0, y = 0, z = 0;
    std::uint8_t cells = 0;
  };

  // The cells of a box's corners; false when a corner lies outside the range cells are counted in.
  [[nodiscard]] bool CellsOf(const Box& box, Cell& lo, Cell& hi) const;
  [[nodiscard]] std::size_t Slot(const Cell& cell) const;  // where the cell is or would go in table_
  void TestEvery(const Box& box, std::vector<std::size_t>& out) const;

  const std::vector<Box>* boxes_ = nullptr;
  bool cells_ = false;
  float cell_ = 1.0f;
  double perEdge_ = 1.0;       // cells per unit; multiplying keeps the count monotonic, as dividing does
  std::vector<Bucket> table_;  // open addressing, a power of two long
  std::vector<std::uint32_t> items_;   // box indices, cell by cell
  std::vector<std::size_t> large_;     // boxes in no cell, ascending
  std::vector<std::size_t> unsorted_;  // boxes with a NaN, ascending
  // Kept between builds to reuse their storage.
  std::vector<float> sides_;
  std::vector<std::uint32_t> placed_;  // per box in cells, its buckets' slots, box by box
  std::vector<Span> spans_;            // per box
};

}  // namespace engine::detail
