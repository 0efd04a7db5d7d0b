#include "platform/workers/worker_pool.h"

#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "platform/loop/engine.h"
#include "platform/runtime/log.h"
#include "platform/workers/shared_blocks.h"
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

// A sleeper is woken only for a job that the polling workers and those already woken leave over.
void WorkerPool::Post(Job job) {
  if (threads_.empty()) {
    job();
    return;
  }
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    queued_.store(jobs_.size(), std::memory_order_release);
    if (jobs_.size() > polling_.load(std::memory_order_relaxed) + waking_ && sleeping_ > waking_) {
      ++waking_;
      wake = true;
    }
  }
  if (wake) wake_.notify_one();
}

void WorkerPool::RunWorker() {
  while (Job job = NextJob()) {
    job();
    workerJobs_.fetch_sub(1, std::memory_order_relaxed);
    running_.fetch_sub(1, std::memory_order_release);
  }
}

std::size_t WorkerPool::FreeWorkers() const noexcept {
  const std::size_t taken =
      workerJobs_.load(std::memory_order_relaxed) + queued_.load(std::memory_order_relaxed);
  return taken < threads_.size() ? threads_.size() - taken : 0;
}

bool WorkerPool::WorkersFreeForQueued() const noexcept {
  const std::size_t busy = workerJobs_.load(std::memory_order_relaxed);
  return !threads_.empty() && queued_.load(std::memory_order_relaxed) + busy <= threads_.size();
}

// Losing a job (or the lock) to another thread sends the worker back to polling, not to sleep.
// Every return from the wait counts as the end of one wake (a spurious one too: a wake counted
// too few only costs an extra wake, one counted too many could leave a job to a sleeping pool).
WorkerPool::Job WorkerPool::NextJob() {
  polling_.fetch_add(1, std::memory_order_relaxed);
  for (;;) {
    const bool polled = SpinWhileBusy(
        [this] {
          if (queued_.load(std::memory_order_acquire) > 0 || stopping_) return true;
          HelpWithBlocks();  // a polling worker joins shared work under way
          return false;
        },
        [this] { return running_.load(std::memory_order_acquire) > 0; }, kSpinBeforeSleep, kSpinWhileBusy);
    // A polling worker never queues up on the lock: it would sleep in the lock instead.
    std::unique_lock lock(mutex_, std::defer_lock);
    if (!polled) {
      lock.lock();
      if (jobs_.empty() && !stopping_) {
        polling_.fetch_sub(1, std::memory_order_relaxed);
        ++sleeping_;
        wake_.wait(lock);
        --sleeping_;
        if (waking_ > 0) --waking_;
        polling_.fetch_add(1, std::memory_order_relaxed);
      }
    } else if (!lock.try_lock()) {
      continue;
    }
    if (jobs_.empty()) {
      if (!stopping_) continue;  // another worker took it, or a wake without one
      polling_.fetch_sub(1, std::memory_order_relaxed);
      return {};
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    queued_.store(jobs_.size(), std::memory_order_release);
    polling_.fetch_sub(1, std::memory_order_relaxed);
    workerJobs_.fetch_add(1, std::memory_order_relaxed);
    running_.fetch_add(1, std::memory_order_relaxed);
    return job;
  }
}

WorkerPool::BusyScope::BusyScope(WorkerPool& pool) noexcept : pool_(pool) {
  pool_.running_.fetch_add(1, std::memory_order_relaxed);
}

WorkerPool::BusyScope::~BusyScope() { pool_.running_.fetch_sub(1, std::memory_order_release); }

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
  if (WorkerPool* pool = SharedIfMade()) pool->FlushErrors();
}

WorkerPool* WorkerPool::SharedIfMade() {
  std::lock_guard lock(sharedMutex);
  return sharedPool.get();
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
