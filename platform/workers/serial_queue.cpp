#include "platform/workers/serial_queue.h"

#include <exception>
#include <utility>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// The queue whose job this thread is running, if any.
thread_local const SerialQueue* tRunningQueue = nullptr;

}  // namespace

SerialQueue::SerialQueue(std::string name, WorkerPool* pool) : name_(std::move(name)), pool_(pool) {}

SerialQueue::~SerialQueue() { WaitIdle(); }

void SerialQueue::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (running_) return;  // the running drain takes it
    running_ = true;
  }
  pool().Post([this] { Drain(); });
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
  for (;;) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) {
        running_ = false;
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

void SerialQueue::WaitIdle() {
  if (runningHere()) return;
  std::unique_lock lock(mutex_);
  drained_.wait(lock, [this] { return !running_ && jobs_.empty(); });
}

bool SerialQueue::idle() const {
  std::lock_guard lock(mutex_);
  return !running_ && jobs_.empty();
}

}  // namespace engine
