#pragma once
// The one place the display asks whether any placement it read may have moved.

#include <cstdint>

#include "platform/object/transform.h"

namespace engine {

// A count of the changes to placements whose stamp had been read (Transform::stampedChanges):
// while it holds, every placement stamp read before is still current.
[[nodiscard]] inline std::uint64_t StampedPlacementChanges() noexcept { return Transform::stampedChanges(); }

}  // namespace engine
