/*
 * Checks the text FormatListing builds from a PrefsStore: one line per key with key, type and
 * value split by tabs, where escapes keep a field from breaking the line.
 */
#include "platform/prefs/prefs_listing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PrefsListingTest, OneEscapedLinePerKeyInKeyOrder) {
  PrefsStore store;
  EXPECT_EQ(FormatListing(store), "");
  store.SetInt("Coins", -250);
  store.SetFloat("Energy0", 0.9f + 0.25f);
  store.SetFloat("Zero", -0.0f);
  store.SetString("Name\t0", "Bo\nBo \\o/");
  EXPECT_EQ(FormatListing(store),
            "Coins\tint\t-250\n"
            "Energy0\tfloat\t1.15\n"
            "Name\\t0\tstring\tBo\\nBo \\\\o/\n"
            "Zero\tfloat\t-0\n");
}

TEST(PrefsListingTest, ControlBytesAndNulArePrintedInFullEscaped) {
  PrefsStore store;
  // The explicit lengths keep the bytes after each NUL.
  store.SetString(std::string("k\0ey", 4), std::string("a\0b\x1b[2Jc", 8));
  EXPECT_EQ(FormatListing(store), "k\\x00ey\tstring\ta\\x00b\\x1B[2Jc\n");
}

}  // namespace
}  // namespace engine
