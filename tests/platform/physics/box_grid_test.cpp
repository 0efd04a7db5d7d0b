// A query of the grid over boxes finds exactly what testing every box finds, with
// boxes of every kind: small, touching only at a face, spanning many cells, infinite, with a NaN;
// with faces on the cell boundaries; and a box by its corners meets exactly what its bounds
// intersect.
#include "platform/physics/box_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace engine::detail {
namespace {

std::vector<Bounds> MixedBoxes() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(-8.0f, 8.0f);
  std::uniform_real_distribution<float> side(0.0f, 1.5f);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Bounds> boxes;
  for (int i = 0; i < 400; ++i) {
    switch (i % 20) {
      case 0: boxes.emplace_back(Vector3(at(random), 0.0f, at(random)), Vector3(30.0f, 0.2f, 30.0f)); break;
      case 1: boxes.emplace_back(Vector3(at(random), at(random), at(random)), Vector3::zero); break;
      case 2: boxes.emplace_back(Vector3(0.5f * static_cast<float>(i % 9), 0.0f, 0.0f), Vector3::one); break;
      case 3: boxes.emplace_back(Vector3(at(random), 0.0f, 0.0f), Vector3(inf, 1.0f, 1.0f)); break;
      case 4: boxes.emplace_back(Vector3(nan, 0.0f, 0.0f), Vector3::one); break;
      case 5: boxes.emplace_back(Vector3(1e12f, 0.0f, 0.0f), Vector3::one); break;
      default:
        boxes.emplace_back(Vector3(at(random), at(random), at(random)),
                           Vector3(side(random), side(random), side(random)));
    }
  }
  return boxes;
}

bool HasNaN(const Bounds& b) {
  for (int i = 0; i < 3; ++i)
    if (std::isnan(b.min()[i]) || std::isnan(b.max()[i])) return true;
  return false;
}

TEST(BoxGrid, QueryReturnsTheIntersectingBoxesAndTheUnsortableOnesInOrder) {
  const std::vector<Bounds> boxes = MixedBoxes();
  std::vector<Box> corners;
  for (const Bounds& b : boxes) corners.push_back(Box::Of(b));
  BoxGrid grid;
  for (const bool cells : {true, false}) {
    grid.Build(corners, cells);
    std::vector<std::size_t> found;
    for (const Bounds& query :
         {Bounds(Vector3(1.0f, 0.0f, 1.0f), Vector3::one), Bounds(Vector3::zero, Vector3::zero),
          Bounds(Vector3(0.0f, 40.0f, 0.0f), Vector3::one),
          Bounds(Vector3::zero, Vector3(100.0f, 100.0f, 100.0f))}) {
      grid.Query(Box::Of(query), found);
      std::vector<std::size_t> expected;
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (HasNaN(boxes[i]) || query.Intersects(boxes[i])) expected.push_back(i);
      EXPECT_EQ(found, expected) << query.ToString() << (cells ? " in cells" : " without cells");
    }
    grid.Query(Box::Of(Bounds(Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f), Vector3::one)),
               found);
    EXPECT_EQ(found.size(), boxes.size()) << "a query box with a NaN gets every box";
  }
}

// Boxes on a half-unit lattice, sides 0.5 to 1.5 (so the cell edge is a whole number of halves):
// their faces fall exactly on cell boundaries, where a box sits in two cells or in one.
TEST(BoxGrid, BoxesWithFacesOnCellBoundariesAreFoundOnceFromEveryCell) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> at(-12, 12);
  std::uniform_int_distribution<int> side(1, 3);
  auto randomBox = [&] {
    const Vector3 lo(0.5f * static_cast<float>(at(random)), 0.5f * static_cast<float>(at(random)),
                     0.5f * static_cast<float>(at(random)));
    const Vector3 size(0.5f * static_cast<float>(side(random)), 0.5f * static_cast<float>(side(random)),
                       0.5f * static_cast<float>(side(random)));
    return Box{lo, lo + size};
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 300; ++i) boxes.push_back(randomBox());
  BoxGrid grid;
  grid.Build(boxes, true);
  std::vector<std::size_t> found;
  for (int q = 0; q < 600; ++q) {
    const Box query = q < 300 ? boxes[static_cast<std::size_t>(q)] : randomBox();
    grid.Query(query, found);
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (query.Meets(boxes[i])) expected.push_back(i);
    ASSERT_EQ(found, expected) << "query " << q;
  }
}

}  // namespace
}  // namespace engine::detail
