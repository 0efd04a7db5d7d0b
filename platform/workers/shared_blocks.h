#pragma once
// Work over a range split into blocks that the calling thread shares with the worker pool's free
// workers, and with a thread that waits for the pool's work meanwhile (HelpWithBlocks): a job too
// large for one thread when the others have nothing to do (one large particle system among idle
// workers). Each block runs exactly once, on whichever thread claims it first; the blocks must be
// independent of one another (no block reads what another writes), so that the result never
// depends on which thread ran which block, or when. The call returns once every block has run,
// and what the blocks wrote is then seen by the caller.

#include <cstddef>

namespace engine {

class WorkerPool;

namespace detail {
using BlockBody = void (*)(const void* body, std::size_t begin, std::size_t end);
void ShareBlocks(WorkerPool* pool, std::size_t count, std::size_t block, BlockBody run, const void* body);
}  // namespace detail

// Calls body(begin, end) for each block [begin, end) of `block` items (the last one shorter)
// covering [0, count), spread over the calling thread and the free workers of `pool` (none: the
// calling thread alone). `body` must not throw.
template <class Body>
void ShareBlocks(WorkerPool* pool, std::size_t count, std::size_t block, const Body& body) {
  detail::ShareBlocks(
      pool, count, block,
      [](const void* b, std::size_t begin, std::size_t end) { (*static_cast<const Body*>(b))(begin, end); },
      &body);
}

// Runs one block of a ShareBlocks call under way on another thread, if there is one left to
// claim: for a thread that would only wait meanwhile. True when it ran one.
bool HelpWithBlocks();

}  // namespace engine
