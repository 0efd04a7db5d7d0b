#pragma once
// The cyclers' step through a list.

namespace tasks {

// The index after `index` in a list of `count` items: 0 after the last, and 0 for an empty list
// (whose access then fails as an index error).
[[nodiscard]] constexpr int NextCyclic(int index, int count) { return index + 1 >= count ? 0 : index + 1; }

}  // namespace tasks
