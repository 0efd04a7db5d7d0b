#pragma once
// A short busy wait before a thread goes to sleep on a condition: a frame's work arrives and
// finishes within microseconds of each other, and a sleeping thread takes far longer than that to
// wake (on a virtual machine most of all: about 50 us, and 12 us of the waker's time). The wait
// gives up after a bounded time and the caller then blocks as usual, so an idle pool costs no
// processor time. Between polls the thread pauses, and now and then yields, so on a busy machine
// a spinning thread gives way to one with work.

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

// How long a thread polls once nothing it could wait for is running.
inline constexpr std::chrono::microseconds kSpinBeforeSleep{50};
// How long in all a thread polls while the work it waits for, or work that will be followed by
// more (the rest of a frame's passes), is running.
inline constexpr std::chrono::microseconds kSpinWhileBusy{1000};

namespace detail {
inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}
}  // namespace detail

// Polls `ready` until it holds (true) or `idle` has passed (false); while `busy` holds when that
// time is up, on for another `idle`, up to `limit` in all.
template <class Ready, class Busy>
bool SpinWhileBusy(Ready ready, Busy busy, std::chrono::microseconds idle, std::chrono::microseconds limit) {
  const auto start = std::chrono::steady_clock::now();
  const auto last = start + std::max(idle, limit);
  auto end = start + idle;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (ready()) return true;
      detail::Pause();
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) {
      if (now >= last || !busy()) return ready();
      end = std::min(now + idle, last);
    }
    std::this_thread::yield();
  }
}

// Polls `ready` until it holds (true) or `limit` has passed (false).
template <class Ready>
bool SpinUntil(Ready ready, std::chrono::microseconds limit) {
  return SpinWhileBusy(
      ready, [] { return false; }, limit, limit);
}

}  // namespace engine
