#pragma once
// A hash of the particle engine's records, for tests that compare whole runs: two runs that hash
// alike wrote the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace effects::testing {

// FNV-1a over raw bytes.
struct Hash {
  std::uint64_t value = 1469598103934665603ULL;
  template <class T>
  void Add(const std::vector<T>& items) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(items.data());
    for (std::size_t k = 0; k < items.size() * sizeof(T); ++k) value = (value ^ bytes[k]) * 1099511628211ULL;
  }
};

}  // namespace effects::testing
