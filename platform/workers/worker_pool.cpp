#include "platform/workers/worker_pool.h"

#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "platform/loop/engine.h"
#include "platform/runtime/log.h"
#include "platform/workers/spin.h"

namespace engine {
namespace {

std::mutex sharedMutex;
std::unique_ptr<WorkerPool> sharedPool;
int sizeSetting = -1;  // negative: the hardware threads

}  // namespace

WorkerPool::WorkerPool(int threadCount) {
  threads_.reserve(static_cast<std::size_t>(threadCount > 0 ? threadCount : 0));
  for (int i = 0; i < threadCount; ++i) threads_.emplace_back([this] { RunWorker(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::Post(Job job) {
  if (threads_.empty()) {
    job();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    queued_.store(jobs_.size(), std::memory_order_release);
  }
  wake_.notify_one();
}

// After each job the worker polls for the next one until the spin time is up, then sleeps. Losing
// a job (or the lock) to another thread sends it back to polling, not to sleep.
void WorkerPool::RunWorker() {
  for (;;) {
    Job job;
    const auto sleepAt = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    while (!job) {
      const auto left =
          std::chrono::duration_cast<std::chrono::microseconds>(sleepAt - std::chrono::steady_clock::now());
      const bool polled =
          left.count() > 0 &&
          SpinUntil([this] { return queued_.load(std::memory_order_acquire) > 0 || stopping_; }, left);
      // A polling worker never queues up on the lock: it would sleep in the lock instead.
      std::unique_lock lock(mutex_, std::defer_lock);
      if (!polled) {
        lock.lock();
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      } else if (!lock.try_lock()) {
        continue;
      }
      if (jobs_.empty()) {
        if (stopping_) return;  // nothing left
        continue;               // another worker took it
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
      queued_.store(jobs_.size(), std::memory_order_release);
    }
    job();
  }
}

void WorkerPool::ReportError(std::string message) {
  std::lock_guard lock(errorMutex_);
  errors_.push_back(std::move(message));
}

void WorkerPool::FlushErrors() {
  std::vector<std::string> errors;
  {
    std::lock_guard lock(errorMutex_);
    errors.swap(errors_);
  }
  for (const std::string& e : errors) Debug::LogError(e);
}

void WorkerPool::FlushSharedErrors() {
  WorkerPool* pool = nullptr;
  {
    std::lock_guard lock(sharedMutex);
    pool = sharedPool.get();
  }
  if (pool) pool->FlushErrors();
}

WorkerPool& WorkerPool::Shared() {
  std::lock_guard lock(sharedMutex);
  if (!sharedPool) sharedPool = std::make_unique<WorkerPool>(configuredThreads());
  return *sharedPool;
}

void WorkerPool::Configure(int threadCount) {
  std::unique_ptr<WorkerPool> old;
  {
    std::lock_guard lock(sharedMutex);
    sizeSetting = threadCount;
    old = std::move(sharedPool);
  }
  if (old) old->FlushErrors();
}

int WorkerPool::configuredThreads() noexcept { return sizeSetting < 0 ? HardwareThreads() : sizeSetting; }

int WorkerPool::HardwareThreads() noexcept {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

void InstallWorkers(Engine& engine) {
  engine.AddService(ServicePhase::FrameStart, "workers", [] { WorkerPool::FlushSharedErrors(); });
}

}  // namespace engine
