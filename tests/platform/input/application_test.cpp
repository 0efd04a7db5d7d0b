/*
 * Checks the application state that scripts can ask for or change: platform, quit request, opened
 * links and URL escaping. OpenURL either adds an address to the list of opened links and logs an
 * info line, or leaves the list alone and logs a warning, so the tests read both the list and the
 * log. That state is static and shared by the whole process, which is why the fixture resets it
 * around each test.
 */
#include "platform/input/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/input/reset.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ApplicationTest : public ::testing::Test {
 protected:
  // Reset before as well as after, so neither an earlier test nor this one leaks its platform,
  // quit flag or links.
  void SetUp() override { ResetInputForTests(); }
  void TearDown() override { ResetInputForTests(); }
  LogCapture log;
};

TEST_F(ApplicationTest, DefaultsAndRecordedRequests) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(static_cast<int>(RuntimePlatform::Android), 11);
  EXPECT_FALSE(Application::isEditor());
  EXPECT_TRUE(Application::isPlaying());
  EXPECT_FALSE(Application::quitRequested());
  Application::set_platform(RuntimePlatform::Android);
  Application::Quit();
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::quitRequested());
  // The reset must bring back the defaults in the middle of a run too, since the fixture depends
  // on it.
  ResetInputForTests();
  EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, OpenUrlAcceptsWebMailAndStoreAddresses) {
  const std::string accepted[] = {
      "https://example.com/app?id=1&x=%20",
      "http://example.com",
      "HTTPS://EXAMPLE.COM/",
      "mailto:someone%40example.com?subject=Hi%20there",
      "itms-apps://itunes.apple.com/app/id123",
      "market://details?id=com.example.pets",
  };
  // Links are kept in the order opened and exactly as given; the upper-case scheme is accepted
  // without being rewritten.
  for (const auto& url : accepted) Application::OpenURL(url);
  EXPECT_THAT(Application::openedUrls(),
              ElementsAre(accepted[0], accepted[1], accepted[2], accepted[3], accepted[4], accepted[5]));
  EXPECT_EQ(log.Count(LogLevel::Info, "open URL: "), 6u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "open URL: market://details?id=com.example.pets"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  Application::ClearOpenedUrls();
  EXPECT_THAT(Application::openedUrls(), IsEmpty());
}

TEST_F(ApplicationTest, OpenUrlRefusesEverythingElseWithAWarning) {
  // Covers other schemes, missing schemes or hosts, and spaces or control characters. The entry
  // with a zero byte passes its length, 22, because a plain literal would end at that byte and
  // look like a valid address.
  const std::string refused[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.com/file",
      "example.com/page",
      "/usr/bin/open",
      "; rm -rf ~",
      "$(reboot)",
      "https://exa mple.com",
      "https://example.com/\nrm",
      std::string("https://example.com/\0x", 22),
      "https://example.com/\x7f",
      "https:",
      "https://",
      "https:///path",
      "http:example.com",
      ":nothing",
      "",
  };
  for (const auto& url : refused) {
    SCOPED_TRACE(url);
    // Cleared for each address, so every refusal must produce its own single warning.
    log.Clear();
    Application::OpenURL(url);
    EXPECT_EQ(log.Count(LogLevel::Warning, "refused to open URL"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info), 0u);
  }
  EXPECT_THAT(Application::openedUrls(), IsEmpty());
}

TEST_F(ApplicationTest, RefusalLineShowsControlCharactersEncoded) {
  Application::OpenURL("https://x.com/\nfake: line");
  const auto warnings = log.Messages(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  // The line break in the address appears as %0A, which keeps the warning on one line.
  EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
  EXPECT_NE(warnings[0].find("https://x.com/%0Afake:%20line"), std::string::npos);
}

// Works on bytes, not characters: a two-byte UTF-8 letter becomes two escapes, as in %C3%BC. Hex
// digits are upper case, and a space becomes %20 rather than a plus sign.
TEST(EscapeUrlTest, PercentEncodesEveryByteButTheUnreservedOnes) {
  const struct {
    std::string text;
    std::string escaped;
  } cases[] = {
      {"", ""},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b", "a%20b"},
      {"&", "%26"},
      {"=", "%3D"},
      {"/", "%2F"},
      {"?", "%3F"},
      {"+%#@:", "%2B%25%23%40%3A"},
      {"line\n", "line%0A"},
      {"\xc3\xbc", "%C3%BC"},                // u with diaeresis
      {"\xe2\x82\xac 5", "%E2%82%AC%205"},   // euro sign
      {"\xf0\x9f\x90\xb6", "%F0%9F%90%B6"},  // dog face
      {"me@example.com", "me%40example.com"},
  };
  for (const auto& c : cases) EXPECT_EQ(Application::EscapeURL(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace engine
