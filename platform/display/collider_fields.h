#pragma once
// What places a collider's centre besides its transform: its shape fields (centre, size,
// radius...). No version follows these public fields, so a key of the centre holds their bits,
// read at each look, beside the transform's placement stamp.

#include "platform/runtime/kept.h"

namespace engine {

class Collider;

namespace detail {

// The bits of a collider's shape fields, zero-padded to the most any collider has.
using ShapeFieldBits = Bits<6>;
using ShapeFieldsReader = ShapeFieldBits (*)(const Collider&);

// The reader for the collider's class: the bits of its shape fields for the engine's colliders;
// for any other, the bits of its kept centre, which then decide alone.
[[nodiscard]] ShapeFieldsReader ShapeFieldsReaderOf(const Collider& collider);

}  // namespace detail
}  // namespace engine
