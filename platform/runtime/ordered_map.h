#pragma once
// OrderedMap<K, V>: the runtime's dictionary, whose enumeration follows insertion order (a key
// removed and added again goes to the end; assigning to an existing key keeps its place).
//   Add(key, value)   throws ArgumentError when the key is already there
//   map[key] = value  adds or assigns (a read of a missing key this way adds a default value:
//                     read with At, TryGetValue or Find)
//   At(key)           throws ArgumentError (the runtime's key-not-found) for a missing key
// Adding or removing keys while a loop walks the map throws InvalidOperationError at the loop's
// next step; assigning values does not. Keys with std::hash are looked up in constant time,
// others by comparison with ==.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/runtime/checked.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/text.h"

namespace engine {
namespace detail {

template <typename K>
concept HashableKey = requires(const K& key) {
  { std::hash<K>{}(key) } -> std::convertible_to<std::size_t>;
};

template <typename K>
std::string DescribeKey(const K& key) {
  if constexpr (Formattable<K>)
    return " Key: " + FormatValue(key);
  else
    return "";
}

}  // namespace detail

template <typename K, typename V>
class OrderedMap {
  using Entries = std::list<std::pair<const K, V>>;

  template <typename Map, typename ListIterator, typename Entry>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::pair<const K, V>;
    using difference_type = std::ptrdiff_t;
    using pointer = Entry*;
    using reference = Entry&;

    Iterator() = default;
    Iterator(Map* map, ListIterator at) : map_(map), at_(at), version_(map->version_) {}

    reference operator*() const {
      map_->CheckVersion(version_);
      return *at_;
    }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      map_->CheckVersion(version_);
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

   private:
    Map* map_ = nullptr;
    ListIterator at_{};
    std::uint64_t version_ = 0;
  };

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using iterator = Iterator<OrderedMap, typename Entries::iterator, value_type>;
  using const_iterator = Iterator<const OrderedMap, typename Entries::const_iterator, const value_type>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<std::pair<K, V>> entries) {
    for (const auto& [key, value] : entries) Add(key, value);
  }
  OrderedMap(const OrderedMap& other) {
    for (const auto& [key, value] : other.entries_) Add(key, value);
  }
  OrderedMap(OrderedMap&& other) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      OrderedMap copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  OrderedMap& operator=(OrderedMap&& other) noexcept {
    if (this != &other) {
      entries_ = std::move(other.entries_);
      other.entries_.clear();
      if constexpr (detail::HashableKey<K>) {
        index_ = std::move(other.index_);
        other.index_.clear();
      }
      ++version_;
      ++other.version_;
    }
    return *this;
  }

  [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }

  // Appends a new key; an existing key throws ArgumentError.
  void Add(const K& key, V value) {
    if (Locate(key) != entries_.end())
      throw ArgumentError("An item with the same key has already been added." + detail::DescribeKey(key));
    Append(key, std::move(value));
  }
  // Assigns to an existing key in place, or appends a new one.
  void Set(const K& key, V value) { (*this)[key] = std::move(value); }
  // The value of `key`, added with a default value first when missing (for assignment).
  V& operator[](const K& key) {
    const auto found = Locate(key);
    if (found != entries_.end()) return found->second;
    return Append(key, V{});
  }

  [[nodiscard]] V& At(const K& key) { return const_cast<V&>(std::as_const(*this).At(key)); }
  [[nodiscard]] const V& At(const K& key) const {
    const auto found = Locate(key);
    if (found == entries_.end())
      throw ArgumentError("The given key was not present in the dictionary." + detail::DescribeKey(key));
    return found->second;
  }
  // Copies the value into `value` and returns true, or leaves `value` alone and returns false.
  bool TryGetValue(const K& key, V& value) const {
    const auto found = Locate(key);
    if (found == entries_.end()) return false;
    value = found->second;
    return true;
  }
  // The value of `key`, or null; valid until the key is removed.
  [[nodiscard]] V* Find(const K& key) {
    const auto found = Locate(key);
    return found == entries_.end() ? nullptr : &found->second;
  }
  [[nodiscard]] const V* Find(const K& key) const {
    const auto found = Locate(key);
    return found == entries_.end() ? nullptr : &found->second;
  }
  [[nodiscard]] bool ContainsKey(const K& key) const { return Locate(key) != entries_.end(); }

  // Removes `key`; false when it was not there.
  bool Remove(const K& key) {
    const auto found = Locate(key);
    if (found == entries_.end()) return false;
    if constexpr (detail::HashableKey<K>) index_.erase(key);
    entries_.erase(found);
    ++version_;
    return true;
  }
  void Clear() {
    entries_.clear();
    if constexpr (detail::HashableKey<K>) index_.clear();
    ++version_;
  }

  // The keys / values in enumeration order.
  [[nodiscard]] List<K> Keys() const {
    List<K> keys;
    for (const auto& entry : entries_) keys.Add(entry.first);
    return keys;
  }
  [[nodiscard]] List<V> Values() const {
    List<V> values;
    for (const auto& entry : entries_) values.Add(entry.second);
    return values;
  }

  iterator begin() { return iterator(this, entries_.begin()); }
  iterator end() { return iterator(this, entries_.end()); }
  const_iterator begin() const { return const_iterator(this, entries_.begin()); }
  const_iterator end() const { return const_iterator(this, entries_.end()); }

 private:
  using Index = std::conditional_t<detail::HashableKey<K>, std::unordered_map<K, typename Entries::iterator>,
                                   std::nullptr_t>;

  void CheckVersion(std::uint64_t version) const {
    if (version != version_)
      throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
  }

  typename Entries::iterator Locate(const K& key) {
    if constexpr (detail::HashableKey<K>) {
      const auto found = index_.find(key);
      return found == index_.end() ? entries_.end() : found->second;
    } else {
      for (auto at = entries_.begin(); at != entries_.end(); ++at)
        if (at->first == key) return at;
      return entries_.end();
    }
  }
  typename Entries::const_iterator Locate(const K& key) const {
    return const_cast<OrderedMap*>(this)->Locate(key);
  }

  V& Append(const K& key, V value) {
    entries_.emplace_back(key, std::move(value));
    if constexpr (detail::HashableKey<K>) index_.emplace(key, std::prev(entries_.end()));
    ++version_;
    return entries_.back().second;
  }

  Entries entries_;
  [[no_unique_address]] Index index_{};
  std::uint64_t version_ = 0;
};

}  // namespace engine
