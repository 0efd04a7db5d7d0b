#pragma once
// The particle engine's memory guard. A pool of `count` particles, or a source of `count` points
// (a state or a projection, which a pool grows to follow point by point), does not fit when the
// least such a pool takes is more than half of the memory available now (the rest is left to the
// program, the sources and the engine's copies). Every operation that sizes a pool or builds a
// source asks here before it allocates, and all refuse in the same words.

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace effects {
class ParticleEngineSystem;
}

namespace effects::detail {

// Empty when `count` particles fit; else "a pool of N particles needs X MB, more than half of the
// Y MB of memory available".
[[nodiscard]] std::string PoolTooLarge(std::int64_t count);

// Throws ArgumentError "<source>: <PoolTooLarge>" when a source of `points` points does not fit.
void RequireMemoryForPoints(std::int64_t points, std::string_view source);

// Destroys `system` (when there is one) and throws the refusal of MakeSystemOrRefuse.
[[noreturn]] void RefuseUnmadeSystem(ParticleEngineSystem* system, std::string_view what);

// Makes the system `make` returns and runs `build` on it (its pool and sources). An allocation that
// fails on the way is refused as the guard refuses, with ArgumentError "<what>: there was not
// enough memory to make it", and the half-made system is destroyed, so none is left behind.
template <class Make, class Build>
ParticleEngineSystem& MakeSystemOrRefuse(std::string_view what, Make&& make, Build&& build) {
  ParticleEngineSystem* made = nullptr;
  try {
    made = &make();
    build(*made);
    return *made;
  } catch (const std::bad_alloc&) {
    RefuseUnmadeSystem(made, what);
  }
}

// Tests pretend `bytes` bytes of available memory; 0 goes back to measuring this machine's.
void PretendMachineMemoryForTests(std::uint64_t bytes);

}  // namespace effects::detail
