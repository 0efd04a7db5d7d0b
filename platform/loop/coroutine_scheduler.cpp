/*
 * Steps scripts' coroutines and parks each until its wait is over. Start runs a routine to its
 * first wait; Run files it in a list or heap by the kind of wait; a Resume pass gathers the due
 * ids and steps them in start order, stopping routines whose owner is gone or inactive. Stopping
 * only marks a task, and Compact frees it later. Compact must not run during a pass or a routine's
 * step, since both hold tasks it would free.
 */
#include "platform/loop/coroutine_scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/loop/guard.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() {
  for (auto& [id, t] : tasks_)
    for (auto h : t->stack) h.destroy();
}

// The first step runs inside this call. The result is 0 when the routine is empty or is over
// before its first wait.
CoroutineId CoroutineScheduler::Start(Script& owner, Coroutine routine) {
  Coroutine::Handle handle = routine.Release();
  if (!handle) return 0;
  auto task = std::make_unique<Task>();
  task->id = nextId_++;
  task->owner = Ref<Script>(owner);
  task->stack.push_back(handle);
  Task& ref = *task;
  tasks_.emplace(ref.id, std::move(task));
  auto& owned = byOwner_[OwnerKey(owner.handle())];
  // The task's index in its owner's list lets Compact remove it without a search.
  ref.ownerSlot = owned.size();
  owned.push_back(&ref);
  ++live_;
  Run(ref);
  // A routine of an inactive owner is stopped by the next pass, as any other.
  if (!ref.dead && !owner.gameObject().activeInHierarchy()) startedInactive_ = true;
  return ref.dead ? 0 : ref.id;
}

// Only marks the task, because a routine can stop itself from its own step and a running
// coroutine's frame must not be destroyed. The early return puts each task in dead_ once.
// staleTimed_ counts heap entries whose task is dead.
void CoroutineScheduler::Kill(Task& task) noexcept {
  if (task.dead) return;
  task.dead = true;
  --live_;
  if (task.timed) ++staleTimed_;
  dead_.push_back(&task);
}

// The stack holds nested routines with the innermost on top, and only the top one is resumed. The
// loop goes on through finished and newly started children until a real wait, an error or a stop.
void CoroutineScheduler::Run(Task& task) {
  while (!task.dead && !task.stack.empty()) {
    Coroutine::Handle top = task.stack.back();
    top.resume();
    auto& promise = top.promise();
    if (promise.error) {
      // An error in a child ends the whole task: it is reported under the owner's guard and not
      // passed to the waiting parent.
      auto error = std::exchange(promise.error, nullptr);
      GuardedIn(task.owner, "coroutine", [&] { std::rethrow_exception(error); });
      Kill(task);
      return;
    }
    if (task.dead) return;  // stopped from inside its own step
    if (top.done()) {
      top.destroy();
      task.stack.pop_back();
      continue;  // the waiting parent goes on now
    }
    if (promise.wait == CoroutineWait::Child) {
      // Taken out of the promise, so the stack alone holds the child. With an empty child the
      // parent simply goes on.
      Coroutine::Handle child = std::exchange(promise.child, {});
      if (child) task.stack.push_back(child);
      continue;
    }
    task.wait = promise.wait;
    task.waitFrame = time_.frameCount;
    task.resumeAt = promise.wait == CoroutineWait::RealtimeSeconds
                        ? time_.realtimeSinceStartup + static_cast<double>(promise.seconds)
                        : time_.time + static_cast<double>(promise.seconds);
    Wait(task);
    return;
  }
  if (task.stack.empty()) Kill(task);
}

// Entries hold the id, not the task, because an entry can outlive a stopped task that Compact has
// freed.
void CoroutineScheduler::Wait(Task& task) {
  const Waiting entry{task.resumeAt, task.id};
  auto pushHeap = [&](std::vector<Waiting>& heap) {
    // NaN compares false with everything and would spoil the heap order.
    if (std::isnan(task.resumeAt)) return;  // never due; it waits until stopped
    task.timed = true;
    heap.push_back(entry);
    std::push_heap(heap.begin(), heap.end(), Later{});
  };
  switch (task.wait) {
    case CoroutineWait::NextFrame: nextFrame_.push_back(entry); break;
    case CoroutineWait::Seconds: pushHeap(seconds_); break;
    case CoroutineWait::RealtimeSeconds: pushHeap(realtime_); break;
    case CoroutineWait::EndOfFrame: endOfFrame_.push_back(entry); break;
    case CoroutineWait::FixedUpdate: fixedStep_.push_back(entry); break;
    case CoroutineWait::None:
    case CoroutineWait::Child: break;
  }
}

CoroutineScheduler::Task* CoroutineScheduler::Find(CoroutineId id) const noexcept {
  auto it = tasks_.find(id);
  return it == tasks_.end() ? nullptr : it->second.get();
}

void CoroutineScheduler::TakeTimed(std::vector<Waiting>& heap, double now, std::vector<CoroutineId>& due) {
  const auto thisFrame = waitingBuffers_.Take();  // started waiting this frame: due from the next one
  while (!heap.empty() && heap.front().at <= now) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    const Waiting w = heap.back();
    heap.pop_back();
    Task* task = Find(w.id);
    // The entry of a stopped task leaves the heap here, so it no longer counts as stale.
    if (!task || task->dead) {
      --staleTimed_;
      if (task) task->timed = false;
      continue;
    }
    // Set aside until the loop ends: a wait of zero seconds pushed straight back would come to the
    // front again and the loop would not finish.
    if (task->waitFrame >= time_.frameCount) {
      thisFrame->push_back(w);
      continue;
    }
    task->timed = false;
    due.push_back(w.id);
  }
  for (const Waiting& w : *thisFrame) {
    heap.push_back(w);
    std::push_heap(heap.begin(), heap.end(), Later{});
  }
}

// The lists are swapped with empty buffers rather than copied, so their storage is reused.
void CoroutineScheduler::TakeDue(CoroutineWait kind, std::vector<CoroutineId>& due) {
  auto takeAll = [&](std::vector<Waiting>& list) {
    const auto taken = waitingBuffers_.Take();
    taken->swap(list);
    for (const Waiting& w : *taken)
      if (const Task* task = Find(w.id); task && !task->dead) due.push_back(w.id);
  };
  switch (kind) {
    case CoroutineWait::NextFrame: {
      const auto list = waitingBuffers_.Take();
      list->swap(nextFrame_);
      for (const Waiting& w : *list) {
        const Task* task = Find(w.id);
        if (!task || task->dead) continue;
        // A wait begun in frame 10 is kept during frame 10 and due in frame 11.
        if (task->waitFrame < time_.frameCount)
          due.push_back(w.id);
        else
          nextFrame_.push_back(w);
      }
      TakeTimed(seconds_, time_.time, due);
      TakeTimed(realtime_, time_.realtimeSinceStartup, due);
      break;
    }
    // No frame test here: a routine that began this wait earlier in the frame resumes at the end
    // of the same frame.
    case CoroutineWait::EndOfFrame: takeAll(endOfFrame_); break;
    case CoroutineWait::FixedUpdate: takeAll(fixedStep_); break;
    default: break;
  }
  // Ids grow with each start, so this is start order; Resume also relies on it to match due ids
  // against tasks_ with a single cursor.
  std::sort(due.begin(), due.end());
}

// The owner is checked right before the step, so a routine whose owner was deactivated earlier in
// the pass is stopped instead of resumed.
void CoroutineScheduler::Visit(Task& task, bool due) {
  if (task.dead) return;
  Script* owner = task.owner.Get();
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    Kill(task);
    return;
  }
  if (due) Run(task);
}

void CoroutineScheduler::Resume(CoroutineWait kind) {
  // Routines started during this pass are not resumed by it.
  const CoroutineId limit = nextId_;
  const std::uint64_t version = detail::ActivityVersion();
  // A full walk is needed only if some object's activity changed since the last complete check, or
  // a routine was started on an inactive owner.
  const bool checkAll = startedInactive_ || version != checkedVersion_;
  startedInactive_ = false;
  const auto dueBuffer = dueBuffers_.Take();
  const std::vector<CoroutineId>& due = *dueBuffer;
  TakeDue(kind, *dueBuffer);
  std::size_t next = 0;
  CoroutineId last = 0;
  if (!checkAll) {
    // Only due routines can be resumed or stopped while no object changes activity.
    while (next < due.size() && detail::ActivityVersion() == version) {
      Task& task = *Find(due[next++]);  // freed only by Compact
      last = task.id;
      Visit(task, true);
    }
    if (detail::ActivityVersion() == version) return;
  }
  // Any routine may have to be stopped: look at each in start order, from where the change came.
  for (auto it = checkAll ? tasks_.begin() : tasks_.upper_bound(last);
       it != tasks_.end() && it->first < limit; ++it) {
    const bool isDue = next < due.size() && due[next] == it->first;
    if (isDue) ++next;
    Visit(*it->second, isDue);
  }
  // Recorded only after a full walk during which nothing changed; otherwise the next pass looks at
  // every task again, including those this one had already passed.
  if (checkAll && detail::ActivityVersion() == version && !startedInactive_) checkedVersion_ = version;
}

void CoroutineScheduler::ResumeFrame() { Resume(CoroutineWait::NextFrame); }
void CoroutineScheduler::ResumeEndOfFrame() { Resume(CoroutineWait::EndOfFrame); }
void CoroutineScheduler::ResumeFixedStep() { Resume(CoroutineWait::FixedUpdate); }

void CoroutineScheduler::Stop(const Script& owner, CoroutineId id) noexcept {
  // An id that belongs to another script's routine is ignored.
  if (Task* task = Find(id); task && task->owner.handle() == owner.handle()) Kill(*task);
}

void CoroutineScheduler::StopAll(const Script& owner) noexcept {
  auto it = byOwner_.find(OwnerKey(owner.handle()));
  if (it == byOwner_.end()) return;
  // Kill leaves the owner's list as it is, so it can be walked here.
  for (Task* task : it->second) Kill(*task);
}

void CoroutineScheduler::DropStaleTimed() {
  auto stale = [this](const Waiting& w) {
    Task* task = Find(w.id);
    if (task && !task->dead) return false;
    if (task) task->timed = false;
    return true;
  };
  for (auto* heap : {&seconds_, &realtime_}) {
    std::erase_if(*heap, stale);
    // Erasing from the middle breaks the heap order, so it is rebuilt.
    std::make_heap(heap->begin(), heap->end(), Later{});
  }
  staleTimed_ = 0;
}

void CoroutineScheduler::Compact() noexcept {
  if (dead_.empty()) return;
  // Stopped routines' timed waits go once they make up half the heaps, so a routine stopped
  // long before its time costs amortised O(1) and the heaps stay the size of what waits.
  if (staleTimed_ * 2 > seconds_.size() + realtime_.size()) DropStaleTimed();
  // Destroying a frame runs the destructors of its locals, which may stop other routines; those
  // collect in the emptied dead_ for the next Compact.
  std::vector<Task*> dead = std::exchange(dead_, {});
  std::sort(dead.begin(), dead.end(), [](const Task* a, const Task* b) { return a->id < b->id; });
  for (Task* task : dead) {
    for (auto h : task->stack) h.destroy();
    auto owned = byOwner_.find(OwnerKey(task->owner.handle()));
    auto& list = owned->second;
    // The last task fills the gap and takes over the slot number: removing slot 1 of 4 moves the
    // task in slot 3 to slot 1.
    list[task->ownerSlot] = list.back();
    list[task->ownerSlot]->ownerSlot = task->ownerSlot;
    list.pop_back();
    if (list.empty()) byOwner_.erase(owned);
    tasks_.erase(task->id);
  }
}

}  // namespace engine
