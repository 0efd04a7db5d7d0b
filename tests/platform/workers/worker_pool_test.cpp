// The worker pool: every job runs, whether the workers are polling, asleep or woken one by one,
// and whoever posts (the main thread or a job).
#include "platform/workers/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/workers/spin.h"

namespace engine {
namespace {

// Counts finished jobs; Wait gives up after a generous deadline, so a lost wake fails the test
// instead of hanging it.
class Done {
 public:
  void Add() {
    std::lock_guard lock(mutex_);
    ++count_;
    changed_.notify_all();
  }
  bool Wait(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return count_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

// Bursts of jobs after pauses of every length up to past the longest polling, so that bursts
// find the workers asleep, some of them polling while others sleep, or woken and still on their
// way while a polling one takes the jobs: none of a burst's jobs may be left queued.
TEST(WorkerPool, EveryBurstRunsWhetherTheWorkersPollSleepOrAreBeingWoken) {
  Done done;
  WorkerPool pool(8);
  int posted = 0;
  unsigned seed = 12345;
  const auto next = [&seed](unsigned range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  const auto idle = static_cast<unsigned>(kSpinBeforeSleep.count());
  for (int burst = 0; burst < 1000; ++burst) {
    const auto jobs = static_cast<int>(1 + next(12));
    const auto work = std::chrono::microseconds(next(20));
    for (int k = 0; k < jobs; ++k)
      pool.Post([&done, work] {
        const auto end = std::chrono::steady_clock::now() + work;
        while (std::chrono::steady_clock::now() < end) {
        }
        done.Add();
      });
    posted += jobs;
    if (burst % 50 == 49)
      std::this_thread::sleep_for(kSpinWhileBusy + kSpinBeforeSleep);  // every worker asleep
    else
      std::this_thread::sleep_for(std::chrono::microseconds(next(idle * 3)));
  }
  EXPECT_TRUE(done.Wait(posted));
}

// Jobs that post jobs: the follow-ups run although every worker but the posting one may be
// asleep, and a post after the pool has gone to sleep wakes it.
TEST(WorkerPool, JobsPostedFromJobsRunAndAPostWakesASleepingPool) {
  Done done;
  WorkerPool pool(3);
  std::atomic<int> left{200};
  std::function<void()> chain = [&] {
    done.Add();
    if (left.fetch_sub(1) > 1) pool.Post(chain);
  };
  pool.Post(chain);
  pool.Post(chain);
  EXPECT_TRUE(done.Wait(201));
  std::this_thread::sleep_for(kSpinWhileBusy + std::chrono::milliseconds(1));
  pool.Post([&] { done.Add(); });
  EXPECT_TRUE(done.Wait(202));
}

}  // namespace
}  // namespace engine
