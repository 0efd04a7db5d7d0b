#pragma once
// Multi-frame routines as C++20 coroutines. A routine returns `Coroutine` and waits with
//   co_await WaitForSeconds{2.0f};     // scaled game seconds
//   co_await WaitForSecondsRealtime{1}; // unscaled seconds
//   co_await NextFrame{};              // the next frame's coroutine step (after Update)
//   co_await WaitForEndOfFrame{};      // after the GUI passes of this frame
//   co_await WaitForFixedUpdate{};     // after the next fixed step
//   co_await OtherRoutine();           // runs it now; goes on when it has finished
// `Script::StartCoroutine` runs the routine at once up to its first wait; the engine resumes
// it from then on. The owner component's deactivation or destruction ends it. An error thrown in a
// routine ends that routine and is logged like any script error.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

using CoroutineId = std::uint64_t;

enum class CoroutineWait { None, NextFrame, Seconds, RealtimeSeconds, EndOfFrame, FixedUpdate, Child };

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    CoroutineWait wait = CoroutineWait::None;
    float seconds = 0;
    Handle child;
    std::exception_ptr error;

    Coroutine get_return_object() noexcept { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) noexcept {
      return Wait(CoroutineWait::Seconds, w.seconds);
    }
    std::suspend_always await_transform(WaitForSecondsRealtime w) noexcept {
      return Wait(CoroutineWait::RealtimeSeconds, w.seconds);
    }
    std::suspend_always await_transform(NextFrame) noexcept { return Wait(CoroutineWait::NextFrame, 0); }
    std::suspend_always await_transform(WaitForEndOfFrame) noexcept {
      return Wait(CoroutineWait::EndOfFrame, 0);
    }
    std::suspend_always await_transform(WaitForFixedUpdate) noexcept {
      return Wait(CoroutineWait::FixedUpdate, 0);
    }
    std::suspend_always await_transform(Coroutine routine) noexcept {
      child = routine.Release();
      return Wait(CoroutineWait::Child, 0);
    }

   private:
    std::suspend_always Wait(CoroutineWait kind, float s) noexcept {
      wait = kind;
      seconds = s;
      return {};
    }
  };

  Coroutine() noexcept = default;
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Coroutine() { Reset(); }

  [[nodiscard]] bool valid() const noexcept { return static_cast<bool>(handle_); }
  // Hands the frame over to the scheduler, which destroys it.
  [[nodiscard]] Handle Release() noexcept { return std::exchange(handle_, {}); }

 private:
  explicit Coroutine(Handle h) noexcept : handle_(h) {}
  void Reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
