#pragma once
// A short busy wait before a thread goes to sleep on a condition: a frame's work arrives and
// finishes within microseconds of each other, and a sleeping thread takes far longer than that to
// wake (on a virtual machine most of all). The wait gives up after `limit` and the caller then
// blocks as usual, so an idle pool costs no processor time. Between polls the thread yields, so
// on a busy machine a spinning thread gives way to one with work.

#include <chrono>
#include <thread>

namespace engine {

// Default spin before sleeping: a few times the cost of a wake.
inline constexpr std::chrono::microseconds kSpinBeforeSleep{50};

// Polls `ready` until it holds (true) or `limit` has passed (false).
template <class Ready>
bool SpinUntil(Ready ready, std::chrono::microseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (ready()) return true;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    if (std::chrono::steady_clock::now() >= end) return ready();
    std::this_thread::yield();
  }
}

}  // namespace engine
