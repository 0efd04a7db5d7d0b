/*
 * Checks the ENGINE_ENUM macro, which declares an enum together with its member count and a table
 * of names. Most of the fixed facts are static assertions, so a broken macro stops the build; the
 * tests then walk through all members and look names up in both directions.
 */
#include "platform/runtime/enum_names.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// Forty members (more than the largest engine enum), across lines, with a trailing comma.
ENGINE_ENUM(Wide, Member00, Member01, Member02, Member03, Member04, Member05, Member06, Member07, Member08,
            Member09, Member10, Member11, Member12, Member13, Member14, Member15, Member16, Member17,
            Member18, Member19, Member20, Member21, Member22, Member23, Member24, Member25, Member26,
            Member27, Member28, Member29, Member30, Member31, Member32, Member33, Member34, Member35,
            Member36, Member37, Member38, Member39, );

ENGINE_ENUM(GestureEventKind, FingerTapped, FingerDown, FingerUp, FingerSwipe);

// Declared without the macro, so that NamedEnum has a type to refuse.
enum class Plain { A, B };

static_assert(kWideCount == 40);
static_assert(EnumCount<Wide>() == 40);
static_assert(kGestureEventKindNames[0] == "FingerTapped");
static_assert(NameOf(GestureEventKind::FingerSwipe) == "FingerSwipe");
static_assert(static_cast<int>(Wide::Member39) == 39);
static_assert(NamedEnum<GestureEventKind>);
static_assert(!NamedEnum<Plain>);
// The check works on the text of the member list. A name is found by its position, so an explicit
// value such as "A = 1" would break the match between value and table index, and an empty entry
// has no name.
static_assert(detail::ValidEnumNameList("A, B_2, c"));
static_assert(!detail::ValidEnumNameList("A = 1, B"));
static_assert(!detail::ValidEnumNameList("A, , B"));

TEST(EnumNamesTest, EveryMemberHasExactlyItsDeclaredName) {
  for (int i = 0; i < 40; ++i) {
    // Members count up from 0 without gaps, so a cast from the loop index reaches each one; the
    // format pads 7 to "Member07".
    const auto member = static_cast<Wide>(i);
    EXPECT_EQ(NameOf(member), fmt::format("Member{:02}", i));
    EXPECT_EQ(kWideNames[static_cast<std::size_t>(i)], NameOf(member));
  }
  EXPECT_EQ(NameOf(GestureEventKind::FingerDown), "FingerDown");
}

TEST(EnumNamesTest, NamesMapBackToMembers) {
  for (int i = 0; i < 40; ++i) {
    const auto member = static_cast<Wide>(i);
    EXPECT_EQ(EnumFromName<Wide>(NameOf(member)), member);
  }
  EXPECT_EQ(EnumFromName<GestureEventKind>("FingerUp"), GestureEventKind::FingerUp);
  // A name that does not match gives an empty optional, not an exception.
  EXPECT_FALSE(EnumFromName<GestureEventKind>("fingerUp").has_value());  // exact, case-sensitive
  EXPECT_FALSE(EnumFromName<GestureEventKind>("FingerUp ").has_value());
  EXPECT_FALSE(EnumFromName<GestureEventKind>("").has_value());
}

TEST(EnumNamesTest, AValueThatIsNotAMemberThrows) {
  // 40 is the first value past the end and -1 lies below the start. Both must be refused before
  // they are used as a table index.
  EXPECT_THROW((void)NameOf(static_cast<Wide>(40)), ArgumentError);
  EXPECT_THROW((void)NameOf(static_cast<GestureEventKind>(-1)), ArgumentError);
}

}  // namespace
}  // namespace engine
