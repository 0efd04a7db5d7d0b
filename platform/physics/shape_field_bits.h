#pragma once
// The bits of a collider's shape fields, the key a kept shape or anything worked out from one is
// made on. Apart from the colliders, so that a reader keying on them need not take their header.

#include <cstddef>

#include "platform/runtime/kept.h"

namespace engine::detail {

// The bits of the fields a collider's shape is made from (centre, size, radius...), in the order
// its class lists them, padded with zero words to the most any collider has (a capsule's six).
// Bits, not values: -0 and 0 can place a shape differently, and a NaN never equals itself.
using ShapeFieldBits = Bits<6>;

template <class... Values>
[[nodiscard]] constexpr ShapeFieldBits ShapeFieldBitsOf(const Values&... values) noexcept {
  static_assert((WordsOf<Values>() + ...) <= 6, "more fields than a collider keeps");
  const auto bits = BitsOf(values...);
  ShapeFieldBits padded;
  for (std::size_t w = 0; w < bits.words.size(); ++w) padded.words[w] = bits.words[w];
  return padded;
}

// The field bits of a concrete collider, from the fields its WithShapeFields lists.
template <class ConcreteCollider>
[[nodiscard]] ShapeFieldBits FieldBitsOf(const ConcreteCollider& collider) noexcept {
  return collider.WithShapeFields([](const auto&... fields) { return ShapeFieldBitsOf(fields...); });
}

}  // namespace engine::detail
