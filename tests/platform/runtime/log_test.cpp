/*
 * Tests LogCapture, which while it lives receives the lines sent through Debug's static functions
 * and answers queries on them by level and text, and the default sink, which prints lines when
 * there is no capture. Captures nest, and a line goes only to the innermost one.
 */
#include "platform/runtime/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(LogCaptureTest, RecordsEveryLineWithItsLevelInOrder) {
  LogCapture capture;
  Debug::Log("day 3");
  Debug::LogWarning("odd value");
  Debug::LogError("MissingReferenceError: pet");
  Debug::Log("day 4");

  const std::vector<LogEntry> entries = capture.Entries();
  ASSERT_EQ(entries.size(), 4U);
  EXPECT_EQ(entries[1].level, LogLevel::Warning);
  EXPECT_EQ(entries[2].message, "MissingReferenceError: pet");
  EXPECT_THAT(capture.Messages(LogLevel::Info), ElementsAre("day 3", "day 4"));
  EXPECT_EQ(capture.Count(LogLevel::Info), 2U);
  // With a text given, only lines of that level containing it count: "day" is in both Info lines,
  // but not in the warning "odd value".
  EXPECT_EQ(capture.Count(LogLevel::Info, "day"), 2U);
  EXPECT_EQ(capture.Count(LogLevel::Warning, "day"), 0U);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "pet"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "pet"));

  capture.Clear();
  EXPECT_TRUE(capture.Entries().empty());
}

TEST(LogCaptureTest, NestedCapturesRestoreTheOuterOne) {
  LogCapture outer;
  {
    LogCapture inner;
    Debug::Log("inner line");
    EXPECT_EQ(inner.Count(LogLevel::Info), 1U);
  }
  Debug::Log("outer line");
  // The line logged in the inner scope is absent here, and the end of that scope made outer the
  // receiver again.
  EXPECT_THAT(outer.Messages(LogLevel::Info), ElementsAre("outer line"));
}

TEST(LogCaptureTest, TheDefaultSinkPrintsTheLevelAndTheMessage) {
  ::testing::internal::CaptureStdout();
  // No LogCapture is alive in this test, so the lines reach standard output, which GoogleTest
  // redirects into a string.
  Debug::LogWarning("low food");
  Debug::LogError("broken");
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "warning: low food\nerror: broken\n");
}

TEST(LogCaptureTest, LinesFromManyThreadsAreAllKept) {
  LogCapture capture;
  std::vector<std::thread> threads;
  // Four threads with 250 lines each make 1000; an append lost to a race would leave fewer.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 250; ++i) Debug::Log("worker");
    });
  // Joining first makes sure every line has been logged before the count is taken.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(capture.Count(LogLevel::Info, "worker"), 1000U);
}

}  // namespace
}  // namespace engine
