#pragma once
// Running coroutines and what each waits for. A routine is resumed only in the phase its wait
// names, never in the frame it started waiting (except end-of-frame waits, which end this frame).
// A routine that waits for another runs that one at once and goes on in the same step when it ends.
//
// Each pass resumes the due routines in start order and stops, at its turn, every routine whose
// owner is gone or inactive in the hierarchy. Waits are kept per kind (timed ones in min-heaps),
// so a pass costs what is due; all routines are looked at only after objects changed activity.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/coroutine.h"
#include "platform/runtime/snapshot_buffers.h"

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
  [[nodiscard]] std::size_t running() const noexcept { return live_; }

 private:
  struct Task {
    CoroutineId id;
    Ref<Script> owner;
    std::vector<Coroutine::Handle> stack;  // innermost last
    CoroutineWait wait = CoroutineWait::None;
    double resumeAt = 0;
    int waitFrame = 0;
    bool dead = false;
    bool timed = false;         // its wait sits in one of the timed heaps
    std::size_t ownerSlot = 0;  // its place in byOwner_
  };
  // A routine's place in a wait list; the routine may have been stopped since.
  struct Waiting {
    double at;  // resume time, for the timed heaps
    CoroutineId id;
  };
  struct Later {
    bool operator()(const Waiting& a, const Waiting& b) const noexcept {
      return a.at != b.at ? a.at > b.at : a.id > b.id;
    }
  };

  void Run(Task& task);
  void Wait(Task& task);
  void Resume(CoroutineWait kind);
  // Appends the ids of the routines whose wait of this kind is over, in start order.
  void TakeDue(CoroutineWait kind, std::vector<CoroutineId>& due);
  void TakeTimed(std::vector<Waiting>& heap, double now, std::vector<CoroutineId>& due);
  void Visit(Task& task, bool due);
  [[nodiscard]] Task* Find(CoroutineId id) const noexcept;
  void Kill(Task& task) noexcept;
  void DropStaleTimed();
  [[nodiscard]] static std::uint64_t OwnerKey(detail::Handle owner) noexcept {
    return (static_cast<std::uint64_t>(owner.index) << 32) | owner.generation;
  }

  const TimeState& time_;
  std::map<CoroutineId, std::unique_ptr<Task>> tasks_;  // in start order
  std::vector<Waiting> nextFrame_;
  std::vector<Waiting> endOfFrame_;
  std::vector<Waiting> fixedStep_;
  std::vector<Waiting> seconds_;   // min-heap on resume time, then start order
  std::vector<Waiting> realtime_;  // min-heap on resume time, then start order
  std::vector<Task*> dead_;        // stopped or finished, not freed yet
  SnapshotBuffers<CoroutineId> dueBuffers_;
  SnapshotBuffers<Waiting> waitingBuffers_;
  std::unordered_map<std::uint64_t, std::vector<Task*>> byOwner_;  // any order
  std::size_t live_ = 0;
  std::size_t staleTimed_ = 0;  // entries of stopped routines in the timed heaps
  // Every routine's owner was active at this activity version (0: to be checked).
  std::uint64_t checkedVersion_ = 0;
  bool startedInactive_ = false;  // a routine was started on an inactive owner since
  CoroutineId nextId_ = 1;
};

}  // namespace engine
