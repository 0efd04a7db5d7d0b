// The link opener's record stays bounded over many opened links: the newest are kept, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/application.h"
#include "platform/input/reset.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

TEST(ApplicationLinksTest, KeepsOnlyTheNewestOpenedLinks) {
  ResetInputForTests();
  const LogCapture log;
  constexpr std::size_t kOpened = 10'000;
  for (std::size_t i = 0; i < kOpened; ++i) Application::OpenURL("https://example.com/" + std::to_string(i));

  const std::vector<std::string> kept = Application::openedUrls();
  ASSERT_EQ(kept.size(), Application::kOpenedUrlsKept);
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(kept[i], "https://example.com/" + std::to_string(kOpened - kept.size() + i));
  EXPECT_EQ(log.Count(LogLevel::Info, "open URL: "), kOpened);
  ResetInputForTests();
}

}  // namespace
}  // namespace engine
