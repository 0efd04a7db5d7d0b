#pragma once
// Running coroutines and what each waits for. A routine is resumed only in the phase its wait
// names, never in the frame it started waiting (except end-of-frame waits, which end this frame).
// A routine that waits for another runs that one at once and goes on in the same step when it ends.

#include <memory>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/coroutine.h"

namespace engine {

struct TimeState;

class CoroutineScheduler {
 public:
  explicit CoroutineScheduler(const TimeState& time) : time_(time) {}
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // Runs the routine up to its first wait; 0 when it finished at once.
  CoroutineId Start(Script& owner, Coroutine routine);
  void Stop(const Script& owner, CoroutineId id) noexcept;
  void StopAll(const Script& owner) noexcept;

  // Resumes the routines whose wait of this kind is over.
  void ResumeFrame();  // next-frame and seconds waits
  void ResumeEndOfFrame();
  void ResumeFixedStep();
  // Frees the frames of finished and stopped routines. Call when no routine runs.
  void Compact() noexcept;
  [[nodiscard]] std::size_t running() const noexcept;

 private:
  struct Task {
    CoroutineId id;
    Ref<Script> owner;
    std::vector<Coroutine::Handle> stack;  // innermost last
    CoroutineWait wait = CoroutineWait::None;
    double resumeAt = 0;
    int waitFrame = 0;
    bool dead = false;
  };
  void Run(Task& task);
  void Resume(CoroutineWait kind);
  static void Kill(Task& task) noexcept;

  const TimeState& time_;
  std::vector<std::unique_ptr<Task>> tasks_;
  CoroutineId nextId_ = 1;
};

}  // namespace engine
