#pragma once
// Values kept between frames. What is derived from state that seldom changes (a camera's
// matrices, a collider's world shape, the scripts that hear a message) is kept with the key it
// was made from, and made again only when the key read now differs. Two kinds of key:
//
//   - Bits: the bits of the floats, ints and vectors a value was made from. Bits, not values:
//     -0 and 0 can make different results, and a NaN never equals itself, so a key of values
//     would keep a stale result or never keep one.
//   - VersionStamp: a count that moves on where the state it stands for changes (written there,
//     never from a query), so a reader compares one number instead of walking the state.
//
// ARCHITECTURE.md lists what is kept and what makes each stale.

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

// A count that moves on at every change of what it stands for. It starts at 1 and never reads
// 0, so a kept key of 0 means "never made".
class VersionStamp {
 public:
  [[nodiscard]] constexpr std::uint64_t value() const noexcept { return value_; }
  // Called where the state changes.
  constexpr void Changed() noexcept { ++value_; }

 private:
  std::uint64_t value_ = 1;
};

// The bits of N words, compared word by word inline: a library compare of a few words costs more
// than the words.
template <std::size_t N>
struct Bits {
  std::array<std::uint32_t, N> words{};

  friend constexpr bool operator==(const Bits& a, const Bits& b) noexcept {
    std::uint32_t differ = 0;
    for (std::size_t w = 0; w < N; ++w) differ |= a.words[w] ^ b.words[w];
    return differ == 0;
  }
};

namespace detail {
template <class T>
concept Worded = std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0;

template <class T>
constexpr std::size_t WordsOf() {
  if constexpr (std::integral<T>) {
    static_assert(sizeof(T) <= 4, "a key word holds at most 32 bits");
    return 1;
  } else {
    static_assert(Worded<T>, "a key is made of floats, ints and structs of them");
    return sizeof(T) / 4;
  }
}

template <class T, std::size_t N>
constexpr void PutWords(const T& value, std::array<std::uint32_t, N>& words, std::size_t& at) {
  if constexpr (std::integral<T>) {
    words[at++] = static_cast<std::uint32_t>(value);
  } else {
    for (const std::uint32_t w : std::bit_cast<std::array<std::uint32_t, sizeof(T) / 4>>(value))
      words[at++] = w;
  }
}
}  // namespace detail

// The bits of `values` in order, as one key.
template <class... Values>
[[nodiscard]] constexpr auto BitsOf(const Values&... values) noexcept {
  Bits<(detail::WordsOf<Values>() + ...)> bits;
  std::size_t at = 0;
  (detail::PutWords(values, bits.words, at), ...);
  return bits;
}

// A value with the key it was made from. Get(key, make) returns the kept value while the key is
// the one it was made with, and otherwise makes it again: make() returns the new value, or
// make(value) fills it in place (for a value that owns storage worth reusing).
//
// Not copied: a copy of the holder is another object, whose stamps mean nothing here, so a copy
// starts empty and makes its own value on first use.
template <class Value, class Key>
class Kept {
 public:
  Kept() = default;
  Kept(const Kept& /*other*/) noexcept {}
  Kept& operator=(const Kept& /*other*/) noexcept {
    made_ = false;
    return *this;
  }

  template <class Make>
  const Value& Get(const Key& key, Make&& make) {
    if (!Holds(key)) {
      if constexpr (std::is_invocable_v<Make&, Value&>)
        make(value_);
      else
        value_ = make();
      key_ = key;
      made_ = true;
    }
    return value_;
  }
  // True when the kept value was made with `key`.
  [[nodiscard]] bool Holds(const Key& key) const { return made_ && key_ == key; }

 private:
  bool made_ = false;
  Key key_{};
  Value value_{};
};

}  // namespace engine
