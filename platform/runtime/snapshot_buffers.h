#pragma once
// Reusable buffers for the snapshots a pass takes before it calls scripts (so that what the
// scripts add or remove takes effect from the next pass). A script called from a pass can start
// the same pass again, so each Take hands out the buffer of the next nesting level, empty.
// Buffers keep their capacity: once warm, a snapshot allocates nothing. One thread only.

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class SnapshotBuffers {
 public:
  class Lease {
   public:
    explicit Lease(SnapshotBuffers& owner) : owner_(owner), list_(owner.Acquire()) {}
    ~Lease() {
      list_.clear();
      --owner_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    [[nodiscard]] std::vector<T>& operator*() const noexcept { return list_; }
    [[nodiscard]] std::vector<T>* operator->() const noexcept { return &list_; }

   private:
    SnapshotBuffers& owner_;
    std::vector<T>& list_;
  };

  // An empty buffer, the caller's until the lease ends (leases end in reverse order).
  [[nodiscard]] Lease Take() { return Lease(*this); }

 private:
  std::vector<T>& Acquire() {
    if (depth_ == levels_.size()) levels_.emplace_back();
    return levels_[depth_++];
  }

  std::deque<std::vector<T>> levels_;  // a deque: adding a level moves none of the others
  std::size_t depth_ = 0;
};

}  // namespace engine
