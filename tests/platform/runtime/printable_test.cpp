/*
 * Checks Printable against a table of inputs and expected texts: control characters and bytes that
 * do not form valid UTF-8 come out as escapes, a backslash is doubled so that it cannot be
 * mistaken for one, and other valid UTF-8 passes unchanged.
 */
#include "platform/runtime/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(PrintableTest, EscapesWhatATerminalWouldActOn) {
  // Valid encoding is not enough to pass: the bytes C2 9B are the control character U+009B and are
  // escaped one by one. The inputs are std::string so that one can hold a zero byte, given with
  // its length of 9.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Play", "Play"},
      {"", ""},
      {"\\", "\\\\"},
      {"\n\\x\t", "\\n\\\\x\\t"},
      {"a\\b", "a\\\\b"},
      {"tab\there", "tab\\there"},
      {"line\nforged: error", "line\\nforged: error"},
      {"cr\r", "cr\\r"},
      {std::string("nul\0after", 9), "nul\\x00after"},
      {"\x1b[2J", "\\x1B[2J"},
      {"del\x7f", "del\\x7F"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xb6", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xb6"},
      {"c1 \xc2\x9b", "c1 \\xC2\\x9B"},
      {"bad \xff\xc3", "bad \\xFF\\xC3"},
      {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
      {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace engine
