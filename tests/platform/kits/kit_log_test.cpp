// The kit record keeps the newest lines only, so a long run does not grow it without end.
#include "platform/kits/kit_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(KitLogTest, KeepsTheNewestLinesOfEachRecord) {
  KitLog::Clear();
  const std::size_t extra = 5;
  for (std::size_t i = 0; i < KitLog::kMaxLines + extra; ++i) KitLog::RecordCall("call " + std::to_string(i));
  KitLog::RecordEvent("event");
  const auto calls = KitLog::Calls();
  ASSERT_EQ(calls.size(), KitLog::kMaxLines);
  EXPECT_EQ(calls.front(), "call " + std::to_string(extra));
  EXPECT_EQ(calls.back(), "call " + std::to_string(KitLog::kMaxLines + extra - 1));
  EXPECT_EQ(KitLog::Events(), std::vector<std::string>{"event"});
  KitLog::Clear();
  EXPECT_TRUE(KitLog::Calls().empty());
}

}  // namespace
}  // namespace engine
