#pragma once
// Checked containers for script code: every index is checked and a bad one throws
// IndexOutOfRangeError naming the index and the length, so a script's mistake ends one message
// instead of corrupting memory.
//   Array<T>  fixed length set at creation (the runtime's T[]).
//   List<T>   growable, insertion order (the runtime's List<T>); changing its length while a
//             loop walks it throws InvalidOperationError at the loop's next step.
// Indices are `int`, as in scripts: a negative index is an error, never a huge unsigned one.
// Both wrap a std::vector (a std::deque for bool, so that elements are real `bool&`).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace detail {

template <typename T>
using CheckedStorage = std::conditional_t<std::is_same_v<T, bool>, std::deque<bool>, std::vector<T>>;

[[noreturn]] inline void ThrowIndexOutOfRange(std::int64_t index, std::size_t length) {
  throw IndexOutOfRangeError("Index was outside the bounds of the array: index " + std::to_string(index) +
                             ", length " + std::to_string(length) + ".");
}

inline std::size_t CheckIndex(std::int64_t index, std::size_t length) {
  if (index < 0 || static_cast<std::uint64_t>(index) >= length) ThrowIndexOutOfRange(index, length);
  return static_cast<std::size_t>(index);
}

// Walks a container by position. Each step re-checks the position against the container's
// current length and (for List) its change count, so a loop over a container that is changed
// under it throws instead of reading freed memory.
template <typename Container, typename T>
class CheckedIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = std::remove_const_t<T>;
  using difference_type = std::ptrdiff_t;
  using pointer = T*;
  using reference = T&;

  CheckedIterator() = default;
  CheckedIterator(Container* container, std::size_t index)
      : container_(container), index_(index), version_(container->Version()) {}

  reference operator*() const {
    container_->CheckVersion(version_);
    return container_->Storage()[CheckIndex(static_cast<std::int64_t>(index_), container_->Storage().size())];
  }
  pointer operator->() const { return &**this; }
  CheckedIterator& operator++() {
    container_->CheckVersion(version_);
    ++index_;
    return *this;
  }
  CheckedIterator operator++(int) {
    CheckedIterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const CheckedIterator& a, const CheckedIterator& b) { return a.index_ == b.index_; }

 private:
  Container* container_ = nullptr;
  std::size_t index_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace detail

// A fixed-length array. Elements are value-initialised (0, false, empty, none).
template <typename T>
class Array {
 public:
  using value_type = T;
  using iterator = detail::CheckedIterator<Array, T>;
  using const_iterator = detail::CheckedIterator<const Array, const T>;

  Array() = default;
  // `length` elements; a negative length throws ArgumentError.
  explicit Array(int length) : items_(CheckedLength(length)) {}
  Array(int length, const T& fill) : items_(CheckedLength(length), fill) {}
  Array(std::initializer_list<T> items) : items_(items) {}
  explicit Array(std::vector<T> items) requires(!std::is_same_v<T, bool>) : items_(std::move(items)) {}

  [[nodiscard]] int Length() const { return static_cast<int>(items_.size()); }

  // Checked access: an index outside [0, Length()) throws IndexOutOfRangeError.
  [[nodiscard]] T& operator[](int index) { return items_[detail::CheckIndex(index, items_.size())]; }
  [[nodiscard]] const T& operator[](int index) const {
    return items_[detail::CheckIndex(index, items_.size())];
  }
  [[nodiscard]] T& At(int index) { return (*this)[index]; }
  [[nodiscard]] const T& At(int index) const { return (*this)[index]; }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, items_.size()); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, items_.size()); }

  [[nodiscard]] std::vector<T> ToVector() const { return std::vector<T>(items_.begin(), items_.end()); }

  friend bool operator==(const Array& a, const Array& b) { return a.items_ == b.items_; }

 private:
  template <typename C, typename U>
  friend class detail::CheckedIterator;
  [[nodiscard]] std::uint64_t Version() const { return 0; }
  void CheckVersion(std::uint64_t) const {}
  [[nodiscard]] detail::CheckedStorage<T>& Storage() { return items_; }
  [[nodiscard]] const detail::CheckedStorage<T>& Storage() const { return items_; }

  static std::size_t CheckedLength(int length) {
    if (length < 0) throw ArgumentError("Array length must not be negative: " + std::to_string(length) + ".");
    return static_cast<std::size_t>(length);
  }

  detail::CheckedStorage<T> items_;
};

// A growable list in insertion order.
template <typename T>
class List {
 public:
  using value_type = T;
  using iterator = detail::CheckedIterator<List, T>;
  using const_iterator = detail::CheckedIterator<const List, const T>;

  List() = default;
  List(std::initializer_list<T> items) : items_(items) {}
  explicit List(std::vector<T> items) requires(!std::is_same_v<T, bool>) : items_(std::move(items)) {}

  List(const List& other) : items_(other.items_) {}
  List(List&& other) noexcept : items_(std::move(other.items_)) { ++other.version_; }
  // Replacing the contents is a change of shape: loops over this list stop.
  List& operator=(const List& other) {
    if (this != &other) {
      items_ = other.items_;
      ++version_;
    }
    return *this;
  }
  List& operator=(List&& other) noexcept {
    if (this != &other) {
      items_ = std::move(other.items_);
      ++version_;
      ++other.version_;
    }
    return *this;
  }

  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }

  // Checked access: an index outside [0, Count()) throws IndexOutOfRangeError. Setting an
  // element is not a change of the list's shape: a running loop goes on.
  [[nodiscard]] T& operator[](int index) { return items_[detail::CheckIndex(index, items_.size())]; }
  [[nodiscard]] const T& operator[](int index) const {
    return items_[detail::CheckIndex(index, items_.size())];
  }

  void Add(const T& item) {
    items_.push_back(item);
    ++version_;
  }
  void Add(T&& item) {
    items_.push_back(std::move(item));
    ++version_;
  }
  // Inserts before position `index`; `index` may equal Count() (append). Otherwise out of range.
  void Insert(int index, T item) {
    if (index < 0 || index > Count()) detail::ThrowIndexOutOfRange(index, items_.size());
    items_.insert(items_.begin() + index, std::move(item));
    ++version_;
  }
  // Removes the first element equal to `item`; false when there is none.
  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }
  void RemoveAt(int index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(detail::CheckIndex(index, items_.size())));
    ++version_;
  }
  void Clear() {
    items_.clear();
    ++version_;
  }

  [[nodiscard]] bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  // Position of the first element equal to `item`, or -1.
  [[nodiscard]] int IndexOf(const T& item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  }

  // Stable in-place sort; `less(a, b)` is true when a goes before b.
  template <typename Less>
  void Sort(Less less) {
    std::stable_sort(items_.begin(), items_.end(), less);
    ++version_;
  }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, items_.size()); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, items_.size()); }

  [[nodiscard]] Array<T> ToArray() const {
    Array<T> out(Count());
    for (int i = 0; i < Count(); ++i) out[i] = (*this)[i];
    return out;
  }
  [[nodiscard]] std::vector<T> ToVector() const { return std::vector<T>(items_.begin(), items_.end()); }

  friend bool operator==(const List& a, const List& b) { return a.items_ == b.items_; }

 private:
  template <typename C, typename U>
  friend class detail::CheckedIterator;
  [[nodiscard]] std::uint64_t Version() const { return version_; }
  void CheckVersion(std::uint64_t version) const {
    if (version != version_)
      throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
  }
  [[nodiscard]] detail::CheckedStorage<T>& Storage() { return items_; }
  [[nodiscard]] const detail::CheckedStorage<T>& Storage() const { return items_; }

  detail::CheckedStorage<T> items_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
