// Shared blocks: every block of the range runs exactly once, whoever runs it (the caller alone, a
// pool's workers, a waiting thread), and what the blocks wrote is seen when the call returns.
#include "platform/workers/shared_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/workers/worker_pool.h"

namespace engine {
namespace {

TEST(SharedBlocks, EveryItemIsCoveredOnceInBlocksOfTheGivenSizeOnAnyPool) {
  struct Case {
    std::size_t count, block;
  };
  const Case cases[] = {{0, 4}, {1, 4}, {3, 4}, {4, 4}, {5, 4}, {1000, 7}, {4096, 64}, {10, 0}};
  for (int threads : {-1, 0, 1, 4}) {
    std::unique_ptr<WorkerPool> pool = threads < 0 ? nullptr : std::make_unique<WorkerPool>(threads);
    for (const Case& c : cases) {
      std::vector<int> hits(c.count, 0);  // each item written by the one block that holds it
      std::atomic<bool> wrongBlock{false};
      auto body = [&](std::size_t begin, std::size_t end) {
        const std::size_t block = c.block == 0 ? 1 : c.block;
        if (begin % block != 0 || end - begin > block || (end - begin < block && end != c.count))
          wrongBlock = true;
        for (std::size_t i = begin; i < end; ++i) ++hits[i];
      };
      ShareBlocks(pool.get(), c.count, c.block, body);
      EXPECT_FALSE(wrongBlock) << threads << " threads, " << c.count << " / " << c.block;
      EXPECT_EQ(hits, std::vector<int>(c.count, 1)) << threads << " threads, " << c.count << " / " << c.block;
    }
  }
}

// A thread that would only wait takes a block left to claim: here the caller's first block holds
// until another thread has run one, which only the helping thread can.
TEST(SharedBlocks, AWaitingThreadTakesBlocksLeftToClaim) {
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> helped{false};
  std::atomic<bool> finished{false};
  std::vector<int> hits(8, 0);
  std::thread helper([&] {
    while (!finished) HelpWithBlocks();
  });
  auto body = [&](std::size_t begin, std::size_t end) {
    if (std::this_thread::get_id() != caller) helped = true;
    if (begin == 0)
      while (!helped) std::this_thread::yield();
    for (std::size_t i = begin; i < end; ++i) ++hits[i];
  };
  ShareBlocks(nullptr, hits.size(), 1, body);
  finished = true;
  helper.join();
  EXPECT_TRUE(helped);
  EXPECT_EQ(hits, std::vector<int>(8, 1));
  EXPECT_FALSE(HelpWithBlocks());  // nothing is left once the call has returned
}

}  // namespace
}  // namespace engine
