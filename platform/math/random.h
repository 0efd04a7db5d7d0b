#pragma once
// Random numbers.
//
// Random is the engine's: static functions over one process-wide generator, safe from any
// thread. It starts from an unpredictable seed; InitState(seed) makes the sequence the same on
// every machine and standard library (tests seed it). Bounds:
//   Range(int min, int max)     in [min, max): max is never returned; min when max <= min
//   Range(float min, float max) in [min, max], both bounds included (reversed bounds work)
//   value()                     in [0, 1], both included
//
// SystemRandom is the runtime's seeded generator object (one per system, not shared between
// threads): NextDouble() in [0, 1), Next(min, max) in [min, max).
//
// Both draw from PCG32 (M. O'Neill, 2014: 64-bit LCG state, XSH-RR output, the reference
// pcg32_srandom_r seeding); integer ranges use Lemire's unbiased multiply-and-reject mapping.

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace engine {
namespace detail {

// The PCG32 generator, bit-for-bit as the reference implementation.
class Pcg32 {
 public:
  constexpr Pcg32() = default;
  Pcg32(std::uint64_t initState, std::uint64_t sequence) { Seed(initState, sequence); }

  void Seed(std::uint64_t initState, std::uint64_t sequence);
  // The next 32 uniform bits.
  std::uint32_t Next();
  // Uniform in [0, bound); bound must be positive.
  std::uint32_t NextBelow(std::uint32_t bound);

  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t increment = 0xda3e39cb94b95bdbULL;
};

// Maps 32 random bits onto [0, 1] with both ends reachable: the top 24 bits over 2^24 - 1.
[[nodiscard]] float UnitInclusive(std::uint32_t bits);
// Maps t in [0, 1] onto [min, max]: t = 0 gives min and t = 1 gives max exactly.
[[nodiscard]] float RangeFromUnit(float min, float max, float t);
// Maps 64 random bits onto [0, 1): 53 of them over 2^53.
[[nodiscard]] double UnitExclusive(std::uint32_t high, std::uint32_t low);

}  // namespace detail

class Random {
 public:
  // The generator's complete state, to save and restore a sequence.
  struct State {
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  Random() = delete;

  // Restarts the sequence from `seed`; the same seed gives the same draws everywhere.
  static void InitState(int seed);
  [[nodiscard]] static State state();
  static void set_state(const State& state);

  [[nodiscard]] static int Range(int min, int max);
  [[nodiscard]] static float Range(float min, float max);
  [[nodiscard]] static float value();
  // Uniform in the disc / ball of radius 1 (boundary included).
  [[nodiscard]] static Vector2 insideUnitCircle();
  [[nodiscard]] static Vector3 insideUnitSphere();
  // Uniform on the sphere of radius 1.
  [[nodiscard]] static Vector3 onUnitSphere();
  // A uniformly distributed unit rotation.
  [[nodiscard]] static Quaternion rotation();
};

class SystemRandom {
 public:
  // Seeded from the process-wide seed source (unpredictable unless ReseedDefaults was called).
  SystemRandom();
  // The same seed gives the same sequence everywhere.
  explicit SystemRandom(int seed);

  // In [0, 2147483647).
  [[nodiscard]] int Next();
  // In [0, maxValue); 0 when maxValue is 0; a negative maxValue throws ArgumentError.
  [[nodiscard]] int Next(int maxValue);
  // In [minValue, maxValue); minValue when they are equal; minValue > maxValue throws ArgumentError.
  [[nodiscard]] int Next(int minValue, int maxValue);
  // In [0, 1).
  [[nodiscard]] double NextDouble();

  // Makes the seeds of default-constructed generators a fixed sequence from `seed` (tests).
  static void ReseedDefaults(int seed);

 private:
  detail::Pcg32 generator_;
};

}  // namespace engine
