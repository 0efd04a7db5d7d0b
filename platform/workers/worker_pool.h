#pragma once
// The engine's worker-thread pool: a fixed set of threads taking jobs in the order they were
// posted. Its size is a setting (default: the machine's hardware threads); 0 threads runs every
// job on the posting thread at once, which tests use for a fixed interleaving. A worker that runs
// out of jobs polls for a new one for a short while before it sleeps (spin.h).
//
// A job that throws does not end its thread: the error is queued and `FlushErrors` (called on the
// main thread once per frame by the engine service) writes it to the log. Work for one owner that
// must not overlap goes through a SerialQueue (serial_queue.h), never straight to the pool.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Engine;

class WorkerPool {
 public:
  using Job = std::function<void()>;

  explicit WorkerPool(int threadCount);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a job; with 0 threads runs it now.
  void Post(Job job);
  [[nodiscard]] int threadCount() const noexcept { return static_cast<int>(threads_.size()); }

  // Records an error raised by a job (any thread); the main thread logs it at the next flush.
  void ReportError(std::string message);
  // Logs the queued errors at error level, in the order they were reported (main thread).
  void FlushErrors();
  // FlushErrors on the shared pool, if it has been made: a program whose work all runs inline
  // never starts the threads.
  static void FlushSharedErrors();

  // The process-wide pool, made with `configuredThreads()` threads on first use.
  [[nodiscard]] static WorkerPool& Shared();
  // The size setting: replaces the shared pool by one of `threadCount` threads (negative: the
  // hardware threads). Only while no job is queued or running.
  static void Configure(int threadCount);
  [[nodiscard]] static int configuredThreads() noexcept;
  // The machine's hardware threads (at least 1).
  [[nodiscard]] static int HardwareThreads() noexcept;

 private:
  void RunWorker();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<std::size_t> queued_{0};  // jobs_.size(), for the workers' polling
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;

  std::mutex errorMutex_;
  std::vector<std::string> errors_;
};

// Adds the flush of the shared pool's errors to the engine's frame start, under the name "workers".
void InstallWorkers(Engine& engine);

}  // namespace engine
