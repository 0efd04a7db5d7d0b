#include "platform/workers/shared_blocks.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/workers/spin.h"
#include "platform/workers/worker_pool.h"

namespace engine {
namespace {

// One ShareBlocks call. Its body is called only for a claimed block, and the call returns only
// once every block is done, so the body outlives every use; the record itself is shared, as a
// helper may look at it after the last block is claimed.
struct BlockSet {
  std::size_t count = 0;
  std::size_t block = 0;
  std::size_t blocks = 0;
  detail::BlockBody run = nullptr;
  const void* body = nullptr;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};

  // Claims and runs one block; false when none is left.
  bool RunOne() {
    const std::size_t k = next.fetch_add(1, std::memory_order_relaxed);
    if (k >= blocks) return false;
    const std::size_t begin = k * block;
    run(body, begin, std::min(count, begin + block));
    done.fetch_add(1, std::memory_order_release);
    return true;
  }
};

// The calls under way with blocks left to claim, for the threads that wait meanwhile. `open`
// counts them, so that a waiter polls without the lock while there are none.
struct Board {
  std::mutex mutex;
  std::vector<std::shared_ptr<BlockSet>> sets;
  std::atomic<std::size_t> open{0};

  void Add(const std::shared_ptr<BlockSet>& set) {
    const std::lock_guard lock(mutex);
    sets.push_back(set);
    open.store(sets.size(), std::memory_order_relaxed);
  }
  void Remove(const BlockSet* set) {
    const std::lock_guard lock(mutex);
    std::erase_if(sets, [set](const std::shared_ptr<BlockSet>& s) { return s.get() == set; });
    open.store(sets.size(), std::memory_order_relaxed);
  }
  std::shared_ptr<BlockSet> Open() {
    if (open.load(std::memory_order_relaxed) == 0) return nullptr;
    const std::lock_guard lock(mutex);
    for (const std::shared_ptr<BlockSet>& s : sets)
      if (s->next.load(std::memory_order_relaxed) < s->blocks) return s;
    return nullptr;
  }
};

// Never destroyed: the shared pool's workers poll it until the pool, destroyed at exit, has
// joined them.
Board& TheBoard() {
  static Board* const board = new Board;
  return *board;
}

}  // namespace

void detail::ShareBlocks(WorkerPool* pool, std::size_t count, std::size_t block, BlockBody run,
                         const void* body) {
  if (count == 0) return;
  block = std::max<std::size_t>(block, 1);
  const std::size_t blocks = (count + block - 1) / block;
  if (blocks == 1) return run(body, 0, count);
  auto set = std::make_shared<BlockSet>();
  set->count = count;
  set->block = block;
  set->blocks = blocks;
  set->run = run;
  set->body = body;
  Board& board = TheBoard();
  board.Add(set);
  const std::size_t helpers = pool ? std::min(pool->FreeWorkers(), blocks - 1) : 0;
  for (std::size_t h = 0; h < helpers; ++h)
    pool->Post([set] {
      while (set->RunOne()) {
      }
    });
  while (set->RunOne()) {
  }
  board.Remove(set.get());
  // Only blocks claimed by others are left: each is short, so they are polled for.
  while (!SpinUntil([&] { return set->done.load(std::memory_order_acquire) == blocks; }, kSpinWhileBusy)) {
  }
}

bool HelpWithBlocks() {
  const std::shared_ptr<BlockSet> set = TheBoard().Open();
  return set && set->RunOne();
}

}  // namespace engine
