#include "platform/loop/invoke_queue.h"

#include <algorithm>

#include "platform/loop/guard.h"
#include "platform/object/game_object.h"

namespace engine {

void InvokeQueue::Push(Entry entry) {
  detail::invokesVersion.Changed();
  heap_.push_back(std::move(entry));
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void InvokeQueue::Schedule(Script& target, const MethodEntry& method, double due, float period) {
  Push(Entry{due, nextSeq_++, Ref<Script>(target), &method, period});
}

bool InvokeQueue::Matches(const Entry& e, const Script& target, std::optional<std::string_view> method) {
  return !e.canceled && e.target.handle() == target.handle() && (!method || e.method->name == *method);
}

void InvokeQueue::Cancel(const Script& target, std::optional<std::string_view> method) {
  const std::size_t canceledBefore = canceled_;
  for (auto& e : heap_)
    if (Matches(e, target, method)) e.canceled = true, ++canceled_;
  if (std::erase_if(held_, [&](const Entry& e) { return Matches(e, target, method); }) > 0 ||
      canceled_ != canceledBefore)
    detail::invokesVersion.Changed();
  // Cancelled calls are dropped once they make up half the heap, so they cost amortised O(1)
  // and the queue stays the size of what is really pending. The order is total (due, then
  // sequence), so the rebuilt heap fires in the same order.
  if (canceled_ * 2 > heap_.size()) {
    std::erase_if(heap_, [](const Entry& e) { return e.canceled; });
    std::make_heap(heap_.begin(), heap_.end(), Later{});
    canceled_ = 0;
  }
}

bool InvokeQueue::IsPending(const Script& target, std::optional<std::string_view> method) const {
  auto match = [&](const Entry& e) { return Matches(e, target, method); };
  return std::any_of(heap_.begin(), heap_.end(), match) || std::any_of(held_.begin(), held_.end(), match);
}

void InvokeQueue::Fire(Entry entry, double now) {
  Script* target = entry.target.Get();
  if (entry.period > 0)
    Push(Entry{std::max(entry.due + static_cast<double>(entry.period), now), nextSeq_++, entry.target,
               entry.method, entry.period});
  GuardedIn(*target, entry.method->name, [&] { entry.method->call(*target, MessageArg{}); });
}

void InvokeQueue::RunDue(double now) {
  const std::uint64_t limit = nextSeq_;
  const std::uint64_t version = detail::ActivityVersion();
  // Held calls first: they were due before anything in the heap. Their objects were inactive
  // when last looked at, and stay so until some object changes activity or is destroyed.
  if (version != heldVersion_ && !held_.empty()) {
    std::vector<Entry> held = std::move(held_);
    held_.clear();
    detail::invokesVersion.Changed();
    for (auto& e : held) {
      if (e.canceled || !e.target) continue;
      if (!e.target->gameObject().activeInHierarchy()) {
        held_.push_back(std::move(e));
        detail::invokesVersion.Changed();
        continue;
      }
      Fire(std::move(e), now);
    }
  }
  std::vector<Entry> later;
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Entry e = std::move(heap_.back());
    heap_.pop_back();
    detail::invokesVersion.Changed();
    if (e.canceled) --canceled_;
    if (e.canceled || !e.target) continue;
    if (e.seq >= limit) {
      later.push_back(std::move(e));
      continue;
    }
    if (!e.target->gameObject().activeInHierarchy()) {
      held_.push_back(std::move(e));
      detail::invokesVersion.Changed();
      continue;
    }
    Fire(std::move(e), now);
  }
  for (auto& e : later) Push(std::move(e));
  heldVersion_ = detail::ActivityVersion() == version ? version : 0;
}

void InvokeQueue::Clear() noexcept {
  detail::invokesVersion.Changed();
  heap_.clear();
  held_.clear();
  canceled_ = 0;
}

}  // namespace engine
