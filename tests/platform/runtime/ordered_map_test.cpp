/*
 * Tests OrderedMap, a key-value map that enumerates in insertion order, also for key types that
 * have no hash. A duplicate Add and an At for a missing key throw ArgumentError, while adding or
 * removing inside a loop over the map ends in InvalidOperationError. Each test fills its own map
 * and checks the order or the values through lookups and enumeration.
 */
#include "platform/runtime/ordered_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Walks the map with a range-for, so the order compared is the one that callers see in a loop.
template <typename K, typename V>
std::vector<K> KeysInOrder(const OrderedMap<K, V>& map) {
  std::vector<K> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMapTest, EnumerationFollowsInsertionOrder) {
  OrderedMap<std::string, int> map;
  map.Add("zeta", 1);
  map.Add("alpha", 2);
  // Indexing with a missing key inserts it at the end, just as Add does.
  map["mid"] = 3;
  map.Add("beta", 4);
  EXPECT_THAT(KeysInOrder(map), ElementsAre("zeta", "alpha", "mid", "beta"));

  map["alpha"] = 20;  // assigning keeps the place
  EXPECT_TRUE(map.Remove("zeta"));
  map.Add("zeta", 5);  // re-added keys go to the end
  EXPECT_THAT(KeysInOrder(map), ElementsAre("alpha", "mid", "beta", "zeta"));
  // Values come in key order: alpha 20, mid 3, beta 4, and the new zeta 5 last.
  EXPECT_THAT(map.Values().ToVector(), ElementsAre(20, 3, 4, 5));
  EXPECT_EQ(map.Count(), 4);
}

TEST(OrderedMapTest, AddOfAnExistingKeyThrowsAndKeepsTheValue) {
  OrderedMap<std::string, int> map{{"coins", 1}};
  try {
    map.Add("coins", 2);
    // FAIL returns from the test at once, so the check after the catch is reached only when Add
    // threw.
    FAIL() << "no ArgumentError";
  } catch (const ArgumentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("same key"));
    EXPECT_THAT(e.what(), HasSubstr("coins"));
  }
  EXPECT_EQ(map.At("coins"), 1);
}

TEST(OrderedMapTest, LookUps) {
  OrderedMap<int, std::string> map{{1, "one"}, {2, "two"}};
  // The marker text shows that a failed TryGetValue leaves the output argument as it was.
  std::string value = "untouched";
  EXPECT_FALSE(map.TryGetValue(3, value));
  EXPECT_EQ(value, "untouched");
  EXPECT_TRUE(map.TryGetValue(2, value));
  EXPECT_EQ(value, "two");
  EXPECT_TRUE(map.ContainsKey(1));
  EXPECT_FALSE(map.ContainsKey(3));
  EXPECT_EQ(map.Find(3), nullptr);
  // An assertion that ends the test, since the next line dereferences the pointer.
  ASSERT_NE(map.Find(1), nullptr);
  EXPECT_EQ(*map.Find(1), "one");
  EXPECT_FALSE(map.Remove(3));
  try {
    (void)map.At(3);
    FAIL() << "no ArgumentError";
  } catch (const ArgumentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("not present"));
    EXPECT_THAT(e.what(), HasSubstr("3"));
  }
  EXPECT_EQ(map.Count(), 2);
}

struct Handle {  // no std::hash: looked up by ==
  int id;
  friend bool operator==(const Handle&, const Handle&) = default;
};

TEST(OrderedMapTest, KeysWithoutAHashWork) {
  OrderedMap<Handle, int> map;
  map.Add(Handle{7}, 1);
  map[Handle{3}] = 2;
  // The duplicate is found through == alone, which compares the id.
  EXPECT_THROW(map.Add(Handle{7}, 9), ArgumentError);
  EXPECT_EQ(map.At(Handle{3}), 2);
  EXPECT_TRUE(map.Remove(Handle{7}));
  EXPECT_FALSE(map.ContainsKey(Handle{7}));
  EXPECT_EQ(map.Count(), 1);
}

TEST(OrderedMapTest, AddingOrRemovingDuringALoopThrowsAssigningDoesNot) {
  OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}};
  // Assigning to a key that exists leaves the set of entries as it is, so the loop may go on; the
  // 3 under "c" becomes 30.
  for (auto& [key, value] : map) map[key] = value * 10;
  EXPECT_EQ(map.At("c"), 30);

  // The whole loop is the tested statement, so the exception may come from Remove itself or from
  // the loop's next step. Two more entries follow "a", so there is a next step.
  EXPECT_THROW(
      {
        for (const auto& entry : map)
          if (entry.first == "a") map.Remove("a");
      },
      InvalidOperationError);
  // At least b and c are still in the map, so the body runs and Add is reached.
  EXPECT_THROW(
      {
        for (const auto& entry : map) {
          (void)entry;
          map.Add("new", 0);
        }
      },
      InvalidOperationError);
}

TEST(OrderedMapTest, CopiesAreIndependent) {
  OrderedMap<std::string, int> original{{"a", 1}, {"b", 2}};
  OrderedMap<std::string, int> copy = original;
  copy["a"] = 100;
  copy.Remove("b");
  copy.Add("c", 3);
  EXPECT_EQ(original.At("a"), 1);
  EXPECT_THAT(KeysInOrder(original), ElementsAre("a", "b"));
  EXPECT_THAT(KeysInOrder(copy), ElementsAre("a", "c"));

  OrderedMap<std::string, int> moved = std::move(copy);
  EXPECT_EQ(moved.At("c"), 3);
  // Assignment replaces the contents and the order: b goes, c arrives, and a takes the value 100
  // set in the copy.
  original = moved;
  EXPECT_THAT(KeysInOrder(original), ElementsAre("a", "c"));
  EXPECT_EQ(original.At("a"), 100);
}

}  // namespace
}  // namespace engine
