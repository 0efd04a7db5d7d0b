#pragma once
// A serial queue: jobs of one owner run on the worker pool one after another, in the order they
// were posted, never two at once; the jobs of different queues run in parallel. The owner waits
// for its queue to drain before it touches what the jobs use (and before it goes away).
//
// A job that throws is reported to the pool's error queue with the queue's name, and the queue
// goes on with its next job.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "platform/workers/worker_pool.h"

namespace engine {

class SerialQueue {
 public:
  using Job = std::function<void()>;

  // `name` labels the errors of its jobs; `pool` defaults to the shared pool at each post.
  explicit SerialQueue(std::string name, WorkerPool* pool = nullptr);
  // Waits until the queue has drained.
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  void Post(Job job);
  // Runs `job` on the calling thread at once when nothing is queued or running, as a job of this
  // queue (marked as such, its errors reported the same way), as a pool of 0 threads would;
  // otherwise posts it behind the rest. For work too small to be worth waking a worker.
  void PostOrRun(Job job);
  // Blocks until every posted job has run; when no worker has started on the queue yet and the
  // pool's workers are all busy, the caller runs its jobs itself instead of waiting (a free
  // worker is left to take them). Called from one of this queue's own jobs it returns at once:
  // that job already has the queue to itself, and waiting for itself would never end.
  void WaitIdle();
  // WaitIdle on each of `queues` (none of them the caller's own), waiting once for them all: the
  // drains no worker has started yet, while the workers are all busy, are run here first, the
  // last posted first (the workers take the pool's jobs from the front), so the caller works
  // while the workers do and then only waits for the drains that were already running.
  static void WaitIdleAll(std::span<SerialQueue* const> queues);
  // Runs the posted drain on the calling thread when no worker has claimed it yet and the pool's
  // workers are all busy (WorkerPool::WorkersFreeForQueued), else returns at once: for a caller
  // that would only wait for its first job. A free worker is left to take it: a waiting thread
  // that took it would run it after its own work instead of beside it. Cheap to poll.
  void RunDrainIfWorkersBusy();
  // The calling thread is running one of this queue's jobs.
  [[nodiscard]] bool runningHere() const noexcept;
  // No job queued or running.
  [[nodiscard]] bool idle() const;

 private:
  void Drain();
  // Runs the posted drain here when no one has claimed it yet.
  void RunUnclaimedDrain();
  [[nodiscard]] WorkerPool& pool() const { return pool_ ? *pool_ : WorkerPool::Shared(); }

  std::string name_;
  WorkerPool* pool_;
  mutable std::mutex mutex_;
  std::condition_variable drained_;
  std::deque<Job> jobs_;
  // A drain is running or posted; queued jobs always have one. Atomic so that a waiter can poll it
  // without the lock.
  std::atomic<bool> running_{false};
  // The claim of the drain posted to the pool, while one is posted; taken by whoever runs it.
  std::shared_ptr<std::atomic<bool>> pendingDrain_;
  // A drain is posted and no one has started it: lets a waiter poll for one without the lock.
  std::atomic<bool> drainUnclaimed_{false};
};

}  // namespace engine
