#pragma once
// Pending timed invocations, ordered by due time (first in, first out on ties). Scheduling and
// firing are O(log n). Calls are never merged; a call whose target is gone is dropped; a call due
// while its target's object is inactive is held until the object is active again (held calls are
// looked at again only after some object changed activity). Each run fires
// only calls that were pending when it began, so a call scheduling itself at delay 0 runs next frame.
// A cancel drops the calls at once from the held ones and soon from the heap (see Cancel).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/object/component.h"
#include "platform/runtime/kept.h"

namespace engine {

namespace detail {
// Moves on at every change of the calls any queue holds (a call scheduled, cancelled, taken out
// to fire or to hold, put back, dropped, the queue cleared), so that what IsPending answers stays
// while it holds: a reader asking every frame keeps its answer under it. One count for every
// queue, so a key made on one engine's queue never matches another's.
inline constinit VersionStamp invokesVersion;
[[nodiscard]] inline std::uint64_t InvokesVersion() noexcept { return invokesVersion.value(); }
}  // namespace detail

class InvokeQueue {
 public:
  void Schedule(Script& target, const MethodEntry& method, double due, float period);
  void Cancel(const Script& target, std::optional<std::string_view> method);
  [[nodiscard]] bool IsPending(const Script& target, std::optional<std::string_view> method) const;
  // Fires every call due at `now` (scaled seconds), each guarded.
  void RunDue(double now);
  void Clear() noexcept;
  [[nodiscard]] std::size_t size() const noexcept { return heap_.size() + held_.size(); }

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    Ref<Script> target;
    const MethodEntry* method;
    float period;  // < 0: once
    bool canceled = false;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const noexcept {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  void Push(Entry entry);
  void Fire(Entry entry, double now);
  static bool Matches(const Entry& e, const Script& target, std::optional<std::string_view> method);

  std::vector<Entry> heap_;
  std::vector<Entry> held_;
  std::size_t canceled_ = 0;  // cancelled entries still in heap_
  std::uint64_t nextSeq_ = 0;
  // Every held call's object was inactive at this activity version (0: to be looked at).
  std::uint64_t heldVersion_ = 0;
};

}  // namespace engine
