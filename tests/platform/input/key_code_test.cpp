/*
 * Checks the key code numbers and the mapping between codes and names. The numbers are checked by
 * static_assert, so a renumbered enum stops the build before a test can run. The tests then go
 * both ways: KeyCodeFromName turns a name into an optional code, and KeyName turns a code into its
 * name, or into an empty one where there is none.
 */
#include "platform/input/key_code.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The numbers scripts compare against.
static_assert(static_cast<int>(KeyCode::Escape) == 27);
static_assert(static_cast<int>(KeyCode::C) == 99);
static_assert(static_cast<int>(KeyCode::Home) == 278);
static_assert(static_cast<int>(KeyCode::LeftControl) == 306);
static_assert(static_cast<int>(KeyCode::LeftAlt) == 308);
static_assert(static_cast<int>(KeyCode::Alpha9) == 57);
static_assert(static_cast<int>(KeyCode::Z) == 122);
static_assert(static_cast<int>(KeyCode::Keypad9) == 265);
static_assert(static_cast<int>(KeyCode::F15) == 296);
static_assert(static_cast<int>(KeyCode::Mouse6) == 329);
// Ties the count to the last code, 329, so the count is 330 and a loop below kKeyCodeCount reaches
// Mouse6. A code added after Mouse6 has to update both.
static_assert(static_cast<int>(KeyCode::Mouse6) == kKeyCodeCount - 1);

TEST(KeyCodeTest, NamesInTheEngineStyle) {
  const struct {
    std::string_view name;
    KeyCode key;
  } cases[] = {
      {"escape", KeyCode::Escape},
      {"c", KeyCode::C},
      {"home", KeyCode::Home},
      {"left ctrl", KeyCode::LeftControl},
      {"left alt", KeyCode::LeftAlt},
      {"up", KeyCode::UpArrow},
      {"down", KeyCode::DownArrow},
      {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow},
      {"return", KeyCode::Return},
      {"space", KeyCode::Space},
      {"f", KeyCode::F},
      {"1", KeyCode::Alpha1},
      {"f1", KeyCode::F1},
      {"f15", KeyCode::F15},
      {"[0]", KeyCode::Keypad0},
      {"page down", KeyCode::PageDown},
      {"mouse 0", KeyCode::Mouse0},
      {"_", KeyCode::Underscore},
      {"none", KeyCode::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    // Both directions are checked against the same row, so each name listed here must be the exact
    // spelling KeyName returns and not just an accepted alias.
    EXPECT_EQ(KeyCodeFromName(c.name), c.key);
    EXPECT_EQ(KeyName(c.key), c.name);
  }
}

TEST(KeyCodeTest, LettersMatchInEitherCaseAndUnknownNamesAreEmpty) {
  EXPECT_EQ(KeyCodeFromName("Left Alt"), KeyCode::LeftAlt);
  EXPECT_EQ(KeyCodeFromName("ESCAPE"), KeyCode::Escape);
  // Apart from letter case the match is exact: a missing or doubled space, a trailing space, a
  // number past the last key and a bare "alt" without its side are all refused.
  for (const auto* bad : {"", "leftalt", "left  alt", "f16", "escape ", "mouse 7", "alt"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(KeyCodeFromName(bad).has_value());
  }
}

TEST(KeyCodeTest, EveryNamedCodeRoundTrips) {
  for (int code = 0; code < kKeyCodeCount; ++code) {
    const auto name = KeyName(static_cast<KeyCode>(code));
    // Gaps in the numbering have no name and are skipped here, so this loop alone would pass if
    // KeyName returned nothing at all. The ranges below close that hole.
    if (!name.empty()) {
      EXPECT_EQ(KeyCodeFromName(name), static_cast<KeyCode>(code)) << name;
    }
  }
  const struct {
    KeyCode first, last;
  } ranges[] = {{KeyCode::A, KeyCode::Z},
                {KeyCode::Alpha0, KeyCode::Alpha9},
                {KeyCode::Keypad0, KeyCode::UpArrow},
                {KeyCode::F1, KeyCode::F15},
                {KeyCode::Mouse0, KeyCode::Mouse6}};
  for (const auto& r : ranges)
    for (int code = static_cast<int>(r.first); code <= static_cast<int>(r.last); ++code)
      EXPECT_FALSE(KeyName(static_cast<KeyCode>(code)).empty()) << code;
  // A gap inside the range and values outside it both give an empty name; KeyName does not throw
  // on them as Input::GetKey does.
  EXPECT_TRUE(KeyName(static_cast<KeyCode>(200)).empty());
  EXPECT_TRUE(KeyName(static_cast<KeyCode>(-1)).empty());
  EXPECT_TRUE(KeyName(static_cast<KeyCode>(kKeyCodeCount)).empty());
}

}  // namespace
}  // namespace engine
