#pragma once
// Vectors lent for the length of a call and kept for the next one (internal to the physics
// module), so that a step allocates nothing once they have grown. Calls may nest (a message
// handler steps the physics, or moves a controller that sends messages of its own): each level
// borrows a vector of its own. Main thread only, like the physics.

#include <cstddef>
#include <deque>
#include <vector>

namespace engine::detail {

template <class T>
class ScratchList {
 public:
  ScratchList() : level_(Pool().depth++) {
    auto& lists = Pool().lists;
    if (lists.size() <= level_) lists.emplace_back();
    list_ = &lists[level_];
    list_->clear();
  }
  ~ScratchList() { --Pool().depth; }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  [[nodiscard]] std::vector<T>& operator*() const noexcept { return *list_; }
  [[nodiscard]] std::vector<T>* operator->() const noexcept { return list_; }

 private:
  struct Shared {
    std::deque<std::vector<T>> lists;  // a deque keeps the lent vectors in place as it grows
    std::size_t depth = 0;
  };
  static Shared& Pool() {
    static Shared shared;
    return shared;
  }

  std::size_t level_;
  std::vector<T>* list_ = nullptr;
};

}  // namespace engine::detail
