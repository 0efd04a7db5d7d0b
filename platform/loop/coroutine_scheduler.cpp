#include "platform/loop/coroutine_scheduler.h"

#include <algorithm>

#include "platform/loop/guard.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() {
  for (auto& t : tasks_) t->dead = true;
  Compact();
}

CoroutineId CoroutineScheduler::Start(Script& owner, Coroutine routine) {
  Coroutine::Handle handle = routine.Release();
  if (!handle) return 0;
  auto task = std::make_unique<Task>();
  task->id = nextId_++;
  task->owner = Ref<Script>(owner);
  task->stack.push_back(handle);
  Task& ref = *task;
  tasks_.push_back(std::move(task));
  Run(ref);
  return ref.dead ? 0 : ref.id;
}

void CoroutineScheduler::Kill(Task& task) noexcept { task.dead = true; }

void CoroutineScheduler::Run(Task& task) {
  while (!task.dead && !task.stack.empty()) {
    Coroutine::Handle top = task.stack.back();
    top.resume();
    auto& promise = top.promise();
    if (promise.error) {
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
      Coroutine::Handle child = std::exchange(promise.child, {});
      if (child) task.stack.push_back(child);
      continue;
    }
    task.wait = promise.wait;
    task.waitFrame = time_.frameCount;
    task.resumeAt = promise.wait == CoroutineWait::RealtimeSeconds
                        ? time_.realtimeSinceStartup + static_cast<double>(promise.seconds)
                        : time_.time + static_cast<double>(promise.seconds);
    return;
  }
  if (task.stack.empty()) Kill(task);
}

void CoroutineScheduler::Resume(CoroutineWait kind) {
  // Routines started during this pass are not resumed by it.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Task& task = *tasks_[i];
    if (task.dead) continue;
    Script* owner = task.owner.Get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      Kill(task);
      continue;
    }
    bool ready = false;
    switch (task.wait) {
      case CoroutineWait::NextFrame:
        ready = kind == CoroutineWait::NextFrame && task.waitFrame < time_.frameCount;
        break;
      case CoroutineWait::Seconds:
        ready = kind == CoroutineWait::NextFrame && task.waitFrame < time_.frameCount &&
                time_.time >= task.resumeAt;
        break;
      case CoroutineWait::RealtimeSeconds:
        ready = kind == CoroutineWait::NextFrame && task.waitFrame < time_.frameCount &&
                time_.realtimeSinceStartup >= task.resumeAt;
        break;
      case CoroutineWait::EndOfFrame:
      case CoroutineWait::FixedUpdate: ready = kind == task.wait; break;
      case CoroutineWait::None:
      case CoroutineWait::Child: break;
    }
    if (ready) Run(task);
  }
}

void CoroutineScheduler::ResumeFrame() { Resume(CoroutineWait::NextFrame); }
void CoroutineScheduler::ResumeEndOfFrame() { Resume(CoroutineWait::EndOfFrame); }
void CoroutineScheduler::ResumeFixedStep() { Resume(CoroutineWait::FixedUpdate); }

void CoroutineScheduler::Stop(const Script& owner, CoroutineId id) noexcept {
  for (auto& t : tasks_)
    if (t->id == id && t->owner.handle() == owner.handle()) Kill(*t);
}

void CoroutineScheduler::StopAll(const Script& owner) noexcept {
  for (auto& t : tasks_)
    if (t->owner.handle() == owner.handle()) Kill(*t);
}

void CoroutineScheduler::Compact() noexcept {
  std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) {
    if (!t->dead) return false;
    for (auto h : t->stack) h.destroy();
    return true;
  });
}

std::size_t CoroutineScheduler::running() const noexcept {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->dead; }));
}

}  // namespace engine
