#include "platform/runtime/snapshot_buffers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SnapshotBuffersTest, NestedLeasesGetTheirOwnBufferAndLaterOnesReuseIt) {
  SnapshotBuffers<int> buffers;
  const int* outerStorage = nullptr;
  {
    const auto outer = buffers.Take();
    outer->assign({1, 2, 3});
    outerStorage = outer->data();
    {
      const auto inner = buffers.Take();
      EXPECT_TRUE(inner->empty());
      inner->assign(100, 7);  // the inner level grows while the outer one is in use
      EXPECT_NE(inner->data(), outer->data());
      {
        const auto innermost = buffers.Take();  // a third level joins the other two
        innermost->push_back(9);
      }
    }
    EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3})) << "deeper leases leave the outer buffer alone";
    EXPECT_EQ(outer->data(), outerStorage);
  }
  const auto again = buffers.Take();
  EXPECT_TRUE(again->empty()) << "a buffer comes back empty";
  EXPECT_GE(again->capacity(), 3u) << "and keeps its storage";
  EXPECT_EQ(again->data(), outerStorage);
}

}  // namespace
}  // namespace engine
