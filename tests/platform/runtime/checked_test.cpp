/*
 * Checks the containers Array, whose length is fixed, and List, which can grow and shrink. Both
 * must throw on a bad index instead of reading outside their storage, and List must also notice
 * when its length changes under a running loop. Contents are compared through ToVector(), and the
 * text of index errors is caught by a small helper. Each test builds its own containers, so the
 * tests can run in any order.
 */
#include "platform/runtime/checked.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checked iterators must still meet the standard concept, which asks for default construction,
// comparison and repeated passes. Failing it stops the build.
static_assert(std::forward_iterator<Array<int>::iterator>);
static_assert(std::forward_iterator<List<std::string>::const_iterator>);

// Runs f and returns the message of the index error it throws. If f returns normally, the fixed
// text makes the caller's match fail with a readable reason. Other exceptions pass through to the
// test framework.
template <typename F>
std::string IndexErrorText(F f) {
  try {
    f();
  } catch (const IndexOutOfRangeError& e) {
    return e.what();
  }
  return "(no IndexOutOfRangeError)";
}

TEST(ArrayTest, ElementsStartValueInitialisedAndKeepTheirLength) {
  // Parentheses give a length with zeroed elements; braces, as in the next test, list the
  // elements.
  Array<int> numbers(3);
  EXPECT_EQ(numbers.Length(), 3);
  EXPECT_THAT(numbers.ToVector(), ElementsAre(0, 0, 0));
  numbers[1] = 7;
  numbers.At(2) = 9;
  EXPECT_THAT(numbers.ToVector(), ElementsAre(0, 7, 9));
  EXPECT_EQ(Array<std::string>(2)[1], "");
  EXPECT_EQ(Array<int>().Length(), 0);
}

TEST(ArrayTest, AnIndexOutsideThrowsWithTheIndexAndTheLength) {
  Array<int> numbers{1, 2, 3};
  const std::string past = IndexErrorText([&] { (void)numbers[3]; });
  EXPECT_THAT(past, HasSubstr("index 3"));
  EXPECT_THAT(past, HasSubstr("length 3"));
  EXPECT_THAT(IndexErrorText([&] { (void)numbers.At(-1); }), HasSubstr("index -1"));
  // The const view goes through the const access path, which needs its own range check.
  const Array<int>& view = numbers;
  EXPECT_THROW((void)view[100], IndexOutOfRangeError);
  EXPECT_THROW((void)Array<int>()[0], IndexOutOfRangeError);
}

TEST(ArrayTest, NegativeLengthIsAnArgumentError) { EXPECT_THROW(Array<int>(-1), ArgumentError); }

TEST(ArrayTest, IterationVisitsEveryElementInOrderAndCanAssign) {
  Array<int> numbers{4, 5, 6};
  for (int& n : numbers) n *= 2;
  std::vector<int> seen(numbers.begin(), numbers.end());
  EXPECT_THAT(seen, ElementsAre(8, 10, 12));
  const Array<int>& view = numbers;
  EXPECT_EQ(std::count(view.begin(), view.end(), 10), 1);
}

TEST(ArrayTest, BoolElementsAreRealReferences) {
  Array<bool> flags(2);
  // A bool& cannot bind to the packed bits of std::vector<bool>, so the elements must be stored as
  // real bools. The flags go from true, false to false, true in the loop.
  bool& first = flags[0];
  first = true;
  for (bool& flag : flags) flag = !flag;
  EXPECT_FALSE(flags[0]);
  EXPECT_TRUE(flags[1]);
}

TEST(ListTest, AddInsertAndRemoveKeepInsertionOrder) {
  List<std::string> names{"a", "b"};
  names.Add("c");
  names.Insert(0, "start");
  // An insert at Count() is allowed and appends. One position further is an error, as
  // BadIndicesThrow checks.
  names.Insert(names.Count(), "end");
  EXPECT_THAT(names.ToVector(), ElementsAre("start", "a", "b", "c", "end"));
  names.RemoveAt(1);
  EXPECT_THAT(names.ToVector(), ElementsAre("start", "b", "c", "end"));
  EXPECT_EQ(names.IndexOf("c"), 2);
  EXPECT_EQ(names.IndexOf("zzz"), -1);
  EXPECT_TRUE(names.Contains("end"));
  names.Clear();
  EXPECT_EQ(names.Count(), 0);
}

TEST(ListTest, RemoveTakesOutTheFirstEqualElementOnly) {
  List<int> numbers{1, 2, 1, 2};
  EXPECT_TRUE(numbers.Remove(2));
  EXPECT_THAT(numbers.ToVector(), ElementsAre(1, 1, 2));
  EXPECT_FALSE(numbers.Remove(7));
  EXPECT_EQ(numbers.Count(), 3);
}

TEST(ListTest, BadIndicesThrow) {
  List<int> numbers{1, 2};
  EXPECT_THAT(IndexErrorText([&] { (void)numbers[2]; }), HasSubstr("length 2"));
  EXPECT_THROW((void)numbers[-1], IndexOutOfRangeError);
  EXPECT_THROW(numbers.RemoveAt(2), IndexOutOfRangeError);
  EXPECT_THROW(numbers.Insert(3, 0), IndexOutOfRangeError);
  EXPECT_THROW(numbers.Insert(-1, 0), IndexOutOfRangeError);
  // A refused call must leave the list as it was.
  EXPECT_THAT(numbers.ToVector(), ElementsAre(1, 2));
}

TEST(ListTest, ChangingTheLengthDuringALoopThrowsAtTheNextStep) {
  List<int> numbers{1, 2, 3};
  int visited = 0;
  EXPECT_THROW(
      {
        for (int n : numbers) {
          ++visited;
          if (n == 1) numbers.Add(4);
        }
      },
      InvalidOperationError);
  // The change is noticed when the loop moves on, so the body ran once. The 4 added there stays in
  // the list, and the next loop relies on it being the last element.
  EXPECT_EQ(visited, 1);

  // Removing the last element in the last step is caught too.
  EXPECT_THROW(
      {
        for (int n : numbers)
          if (n == 4) numbers.RemoveAt(numbers.Count() - 1);
      },
      InvalidOperationError);

  // Assigning another list from inside the loop replaces the contents, here three elements by one,
  // and must be caught like an insert or a removal.
  List<int> other{9};
  EXPECT_THROW(
      {
        for (int n : numbers) {
          (void)n;
          numbers = other;
        }
      },
      InvalidOperationError);
}

TEST(ListTest, AssigningElementsDuringALoopIsAllowed) {
  List<int> numbers{1, 2, 3};
  // Writing through the reference leaves the length alone, so the iterators stay valid.
  for (int& n : numbers) n += 10;
  EXPECT_THAT(numbers.ToVector(), ElementsAre(11, 12, 13));
}

TEST(ListTest, SortIsStable) {
  List<std::pair<int, char>> items{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
  // The comparison looks at the number alone. Equal numbers must keep their order, b before d and
  // a before c, which gives "bdac".
  items.Sort([](const auto& a, const auto& b) { return a.first < b.first; });
  std::string order;
  for (const auto& item : items) order += item.second;
  EXPECT_EQ(order, "bdac");
}

TEST(ListTest, ToArrayCopies) {
  List<int> numbers{3, 4};
  Array<int> copy = numbers.ToArray();
  numbers[0] = 0;
  EXPECT_EQ(copy.Length(), 2);
  EXPECT_EQ(copy[0], 3);
}

}  // namespace
}  // namespace engine
