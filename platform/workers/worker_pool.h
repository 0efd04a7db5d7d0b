#pragma once
// The engine's worker-thread pool: a fixed set of threads taking jobs in the order they were
// posted. Its size is a setting (default: the machine's hardware threads); 0 threads runs every
// job on the posting thread at once, which tests use for a fixed interleaving. A worker that runs
// out of jobs polls for a new one before it sleeps (spin.h): for a short while, or while other
// jobs run (a frame's next batch follows the end of its last pass), up to a bound. A post wakes a
// sleeping worker only when no polling worker is there to take the job.
//
// A job posted here must not throw. Work for one owner that must not overlap goes through a
// SerialQueue (serial_queue.h), never straight to the pool; the queue catches its jobs' errors and
// queues them here (`ReportError`), and `FlushErrors` (called on the main thread once per frame by
// the engine service) writes them to the log.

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
  // The workers not running a job are at least as many as the queued jobs, so each of those will
  // be taken at once (or as soon as a woken worker is back). A thread waiting for such a job
  // leaves it to them: run on the waiting thread it would be done one after another with the
  // waiter's own work rather than beside it. A hint, read without the lock.
  [[nodiscard]] bool WorkersFreeForQueued() const noexcept;
  // How many workers are neither running a job nor due to take a queued one (a hint, as above).
  [[nodiscard]] std::size_t FreeWorkers() const noexcept;

  // Records an error raised by a job (any thread); the main thread logs it at the next flush.
  void ReportError(std::string message);
  // Logs the queued errors at error level, in the order they were reported (main thread).
  void FlushErrors();
  // FlushErrors on the shared pool, if it has been made: a program whose work all runs inline
  // never starts the threads.
  static void FlushSharedErrors();
  // The shared pool if it has been made, else none (so asking never starts the threads).
  [[nodiscard]] static WorkerPool* SharedIfMade();
  // Marks work of this pool as running on the calling thread for its lifetime (a queue's drain
  // that a waiting thread runs itself): the workers poll on while it runs, as for their own jobs.
  class BusyScope {
   public:
    explicit BusyScope(WorkerPool& pool) noexcept;
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    WorkerPool& pool_;
  };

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
  // The next job for a worker; empty when the pool stops.
  Job NextJob();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::atomic<std::size_t> queued_{0};  // jobs_.size(), for the workers' polling
  std::atomic<bool> stopping_{false};
  // Workers polling for a job: each takes a queued one or looks at the queue again before it
  // sleeps, so a post needs no wake while they outnumber the jobs. A worker joins them without
  // the lock and leaves under it.
  std::atomic<std::size_t> polling_{0};
  std::size_t sleeping_ = 0;                // under the lock
  std::size_t waking_ = 0;                  // woken by a post and not yet back at the queue (under the lock)
  std::atomic<int> running_{0};             // jobs of this pool running, and BusyScopes
  std::atomic<std::size_t> workerJobs_{0};  // jobs running on the workers (not BusyScopes)
  std::vector<std::thread> threads_;

  std::mutex errorMutex_;
  std::vector<std::string> errors_;
};

// Adds the flush of the shared pool's errors to the engine's frame start, under the name "workers".
void InstallWorkers(Engine& engine);

}  // namespace engine
