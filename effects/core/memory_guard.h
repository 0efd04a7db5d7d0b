#pragma once
// The particle engine's memory guard. A pool of `count` particles, or a source of `count` points
// (a state or a projection, which a pool grows to follow point by point), does not fit when the
// least such a pool takes is more than this machine's memory. Every operation that sizes a pool
// or builds a source asks here before it allocates, and all refuse in the same words.

#include <cstdint>
#include <string>
#include <string_view>

namespace effects::detail {

// Empty when `count` particles fit; else "a pool of N particles needs X MB, more than this
// machine's Y MB of memory".
[[nodiscard]] std::string PoolTooLarge(std::int64_t count);

// Throws ArgumentError "<source>: <PoolTooLarge>" when a source of `points` points does not fit.
void RequireMemoryForPoints(std::int64_t points, std::string_view source);

// Tests pretend a machine of `bytes` bytes of memory; 0 goes back to this machine's own.
void PretendMachineMemoryForTests(std::uint64_t bytes);

}  // namespace effects::detail
