#include "platform/workers/serial_queue.h"

#include <exception>
#include <utility>

#include "platform/runtime/exceptions.h"
#include "platform/workers/shared_blocks.h"
#include "platform/workers/spin.h"

namespace engine {
namespace {

// The queue whose job this thread is running, if any.
thread_local const SerialQueue* tRunningQueue = nullptr;

}  // namespace

SerialQueue::SerialQueue(std::string name, WorkerPool* pool) : name_(std::move(name)), pool_(pool) {}

SerialQueue::~SerialQueue() { WaitIdle(); }

// The drain goes to the pool with a claim token: whichever comes first, a worker or a thread
// waiting for the queue, runs it; the other finds the token taken and leaves the queue alone.
void SerialQueue::Post(Job job) {
  auto claim = std::make_shared<std::atomic<bool>>(false);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (running_) return;  // the running drain takes it
    running_ = true;
    pendingDrain_ = claim;
    drainUnclaimed_.store(true, std::memory_order_relaxed);
  }
  pool().Post([this, claim] {
    if (!claim->exchange(true)) Drain();
  });
}

void SerialQueue::PostOrRun(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (running_) return;  // the running drain takes it
    running_ = true;
  }
  Drain();  // nothing was queued: this thread runs the queue until it is empty
}

void SerialQueue::Drain() {
  drainUnclaimed_.store(false, std::memory_order_relaxed);
  for (;;) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) {
        running_ = false;
        pendingDrain_.reset();
        drained_.notify_all();
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    const SerialQueue* outer = std::exchange(tRunningQueue, this);
    try {
      job();
    } catch (const ScriptError& e) {
      pool().ReportError(name_ + ": " + e.TypeName() + ": " + e.what());
    } catch (const std::exception& e) {
      pool().ReportError(name_ + ": " + e.what());
    } catch (...) {
      pool().ReportError(name_ + ": unknown error");
    }
    tRunningQueue = outer;
  }
}

bool SerialQueue::runningHere() const noexcept { return tRunningQueue == this; }

void SerialQueue::RunUnclaimedDrain() {
  std::shared_ptr<std::atomic<bool>> claim;
  {
    std::lock_guard lock(mutex_);
    claim = pendingDrain_;
  }
  if (claim && !claim->exchange(true)) {
    const WorkerPool::BusyScope busy(pool());
    Drain();
  }
}

void SerialQueue::RunDrainIfWorkersBusy() {
  if (drainUnclaimed_.load(std::memory_order_relaxed) && !pool().WorkersFreeForQueued()) RunUnclaimedDrain();
}

// A drain no worker has started yet, while no worker is free for it, is run here: the caller
// would only wait for it. One running on a worker (or about to) is polled for up to
// kSpinWhileBusy before the caller sleeps, the caller taking the blocks of shared work meanwhile
// (shared_blocks.h): a pass of a frame usually ends sooner, and a sleeping thread wakes late.
void SerialQueue::WaitIdle() {
  if (runningHere()) return;
  const auto drained = [this] {
    RunDrainIfWorkersBusy();
    if (running_.load()) HelpWithBlocks();
    return !running_.load();
  };
  if (SpinUntil(drained, kSpinWhileBusy)) {
    std::lock_guard lock(mutex_);  // pairs with the drain's last unlock: its writes are seen here
    if (!running_ && jobs_.empty()) return;
  }
  std::unique_lock lock(mutex_);
  drained_.wait(lock, [this] { return !running_ && jobs_.empty(); });
}

void SerialQueue::WaitIdleAll(std::span<SerialQueue* const> queues) {
  for (auto it = queues.rbegin(); it != queues.rend(); ++it)
    if (!(*it)->runningHere()) (*it)->RunDrainIfWorkersBusy();
  for (SerialQueue* queue : queues) queue->WaitIdle();
}

bool SerialQueue::idle() const {
  std::lock_guard lock(mutex_);
  return !running_ && jobs_.empty();
}

}  // namespace engine
