/*
 * Tests Kept, which holds one value together with its key and makes it again when asked for
 * another key, BitsOf, which builds keys that compare by bit pattern, and VersionStamp, a counter
 * that moves by one a change. The makers return a different value on each call or use, so a kept
 * result can be told from a new one.
 */
#include "platform/runtime/kept.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

TEST(BitsOf, TellsApartWhatValuesCannot) {
  EXPECT_NE(BitsOf(0.0f), BitsOf(-0.0f));  // equal values, different results downstream
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(BitsOf(nan), BitsOf(nan));  // a NaN key still keeps its value
  EXPECT_EQ(BitsOf(1.0f, 2, true), BitsOf(1.0f, 2, true));
  EXPECT_NE(BitsOf(1.0f, 2, true), BitsOf(1.0f, 2, false));
  struct Pair {
    float a, b;
  };
  // A struct's words follow its fields, in order.
  EXPECT_EQ(BitsOf(Pair{1.0f, 2.0f}), BitsOf(1.0f, 2.0f));
  EXPECT_NE(BitsOf(Pair{1.0f, 2.0f}), BitsOf(2.0f, 1.0f));
}

TEST(Kept, MakesAgainOnlyWhenTheKeyDiffers) {
  Kept<int, std::uint64_t> kept;
  int makes = 0;
  // Returns 10, 20, 30 on successive calls, so the result shows which call made it.
  const auto make = [&] { return ++makes * 10; };
  EXPECT_FALSE(kept.Holds(0));  // nothing is kept before the first use, whatever the key
  EXPECT_EQ(kept.Get(0, make), 10);
  EXPECT_EQ(kept.Get(0, make), 10);
  EXPECT_TRUE(kept.Holds(0));
  EXPECT_EQ(kept.Get(1, make), 20);
  // Only the latest key is held: asking for 1 replaced the value for 0, so this is a third make.
  EXPECT_EQ(kept.Get(0, make), 30);
  EXPECT_EQ(makes, 3);
}

TEST(Kept, ACopyStartsEmpty) {
  Kept<int, int> kept;
  (void)kept.Get(1, [] { return 5; });
  Kept<int, int> copy = kept;
  EXPECT_FALSE(copy.Holds(1));
  Kept<int, int> assigned;
  (void)assigned.Get(1, [] { return 6; });
  // Assignment empties the target: it neither takes over the 5 nor keeps its own 6, so the next
  // Get runs its maker and returns 7.
  assigned = kept;
  EXPECT_FALSE(assigned.Holds(1));
  EXPECT_EQ(assigned.Get(1, [] { return 7; }), 7);
}

TEST(Kept, FillsAValueInPlace) {
  Kept<std::vector<int>, int> kept;
  const int* storage = nullptr;
  (void)kept.Get(1, [&](std::vector<int>& v) {
    v.assign(8, 1);
    storage = v.data();
  });
  // The maker gets the old vector by reference. Four elements fit in the capacity left from eight,
  // so assign does not reallocate and the data pointer stays the same.
  const std::vector<int>& again = kept.Get(2, [](std::vector<int>& v) { v.assign(4, 2); });
  EXPECT_EQ(again, std::vector<int>(4, 2));
  EXPECT_EQ(again.data(), storage);  // the storage is reused
}

TEST(VersionStamp, StartsAboveZeroAndMovesOnEachChange) {
  VersionStamp stamp;
  EXPECT_EQ(stamp.value(), 1u);
  stamp.Changed();
  stamp.Changed();
  EXPECT_EQ(stamp.value(), 3u);
}

}  // namespace
}  // namespace engine
