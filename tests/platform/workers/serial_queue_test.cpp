// Serial queues on a pool of worker threads: a job run at once on the caller, a job queued behind
// a running one, and queued jobs taken over by the thread waiting for them while the workers are
// busy, for one queue or for several at once (and left to the workers while they are free).
#include "platform/workers/serial_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/workers/worker_pool.h"

namespace engine {
namespace {

TEST(SerialQueue, PostOrRunRunsAtOnceOnAnIdleQueueAsOneOfItsJobs) {
  WorkerPool pool(2);
  SerialQueue queue("idle", &pool);
  std::thread::id ranOn;
  bool markedAsQueueJob = false;
  queue.PostOrRun([&] {
    ranOn = std::this_thread::get_id();
    markedAsQueueJob = queue.runningHere();
  });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(markedAsQueueJob);
  EXPECT_TRUE(queue.idle());
  // A failing job is reported like a posted one, never thrown at the caller.
  EXPECT_NO_THROW(queue.PostOrRun([] { throw std::runtime_error("broken"); }));
  EXPECT_TRUE(queue.idle());
}

TEST(SerialQueue, PostOrRunWaitsItsTurnBehindARunningJob) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> started{false};
  std::vector<int> order;  // written by the queue's jobs only, one at a time
  WorkerPool pool(2);
  SerialQueue queue("busy", &pool);
  queue.Post([&] {
    started = true;
    released.wait();
    order.push_back(1);
  });
  while (!started) std::this_thread::yield();
  queue.PostOrRun([&] { order.push_back(2); });  // queued: the first job still runs
  release.set_value();
  queue.WaitIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(SerialQueue, AWaiterRunsTheJobsNoWorkerHasStarted) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> started{false};
  WorkerPool pool(1);  // joined before what its job uses goes away
  pool.Post([&] {
    started = true;
    released.wait();  // keeps the only worker busy
  });
  while (!started) std::this_thread::yield();
  SerialQueue queue("waited", &pool);
  std::thread::id ranOn;
  queue.Post([&] { ranOn = std::this_thread::get_id(); });
  queue.WaitIdle();  // returns although the worker never got to the queue
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  release.set_value();
}

TEST(SerialQueue, WaitingForSeveralQueuesRunsTheUnstartedOnesHereAndWaitsForTheRunningOne) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> started{false};
  WorkerPool pool(1);
  SerialQueue running("running", &pool);
  running.Post([&] {
    started = true;
    released.wait();  // holds the only worker until the waiter has run the others
  });
  while (!started) std::this_thread::yield();
  SerialQueue first("first", &pool);
  SerialQueue second("second", &pool);
  std::vector<int> order;  // the waiter runs both drains, one after the other
  std::thread::id firstOn;
  std::thread::id secondOn;
  first.Post([&] {
    firstOn = std::this_thread::get_id();
    order.push_back(1);
    release.set_value();  // the waiter's last drain: only now may the running queue finish
  });
  second.Post([&] {
    secondOn = std::this_thread::get_id();
    order.push_back(2);
  });
  second.Post([&] { order.push_back(3); });
  SerialQueue* const queues[] = {&running, &first, &second};
  SerialQueue::WaitIdleAll(queues);
  EXPECT_EQ(firstOn, std::this_thread::get_id());
  EXPECT_EQ(secondOn, std::this_thread::get_id());
  // The last posted first: the worker meets the list from the other end.
  EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
  EXPECT_TRUE(running.idle());
  EXPECT_TRUE(first.idle());
  EXPECT_TRUE(second.idle());
}

// With a worker free for each, the waiter leaves the posted drains to the workers: run here they
// would follow one another instead of running side by side.
TEST(SerialQueue, WaitingLeavesTheDrainsToFreeWorkers) {
  WorkerPool pool(2);
  SerialQueue first("first", &pool);
  SerialQueue second("second", &pool);
  std::thread::id firstOn;
  std::thread::id secondOn;
  first.Post([&] { firstOn = std::this_thread::get_id(); });
  second.Post([&] { secondOn = std::this_thread::get_id(); });
  SerialQueue* const queues[] = {&first, &second};
  SerialQueue::WaitIdleAll(queues);
  EXPECT_NE(firstOn, std::this_thread::get_id());
  EXPECT_NE(secondOn, std::this_thread::get_id());
  std::thread::id thirdOn;
  first.Post([&] { thirdOn = std::this_thread::get_id(); });
  first.WaitIdle();
  EXPECT_NE(thirdOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace engine
