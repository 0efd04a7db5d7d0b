/*
 * Produces pseudo-random integers, floats, points and rotations from PCG32 streams. Raw 32-bit
 * draws pass through small mapping functions that fix which bounds can be returned. Random draws
 * from one process-wide generator behind a mutex, which is held for a single number at a time, so
 * threads drawing together interleave their sequences. SystemRandom owns its generator and draws
 * without a lock; its default constructor takes the lock once to fetch a seed from a second shared
 * stream. The number and order of draws in each method are part of the reproducible sequence, so
 * changing them changes seeded results.
 */
#include "platform/math/random.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <random>
#include <string>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace detail {

void Pcg32::Seed(std::uint64_t initState, std::uint64_t sequence) {
  state = 0;
  // The low bit is forced to 1 because the generator reaches its full period only with an odd
  // increment. Sequence 3 gives increment 7.
  increment = (sequence << 1U) | 1U;
  // Stepping before and after adding initState mixes the seed into the state, so the first output
  // does not come straight from a raw seed.
  Next();
  state += initState;
  Next();
}

std::uint32_t Pcg32::Next() {
  const std::uint64_t old = state;
  state = old * 6364136223846793005ULL + increment;
  // The output is computed from the state before the step: a xorshift folds high bits down, then
  // the top five bits choose a rotation.
  const auto shifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rotate = static_cast<std::uint32_t>(old >> 59U);
  // The mask keeps the left shift in 0..31; with rotate = 0 a plain 32 - rotate would shift by the
  // full width, which is undefined.
  return (shifted >> rotate) | (shifted << ((0U - rotate) & 31U));
}

// The high word of draw * bound is the result, and the low word shows whether the draw falls in
// the uneven remainder. For bound 6 the threshold is 2^32 mod 6 = 4, so low words 0 to 3 are
// redrawn. The threshold is always below bound, so the costly modulus is skipped when low >=
// bound. A call may therefore use more than one draw.
std::uint32_t Pcg32::NextBelow(std::uint32_t bound) {
  std::uint64_t product = std::uint64_t{Next()} * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0U - bound) % bound;
    while (low < threshold) {
      product = std::uint64_t{Next()} * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32U);
}

float UnitInclusive(std::uint32_t bits) { return static_cast<float>((bits >> 8U) / 16777215.0); }

float RangeFromUnit(float min, float max, float t) {
  // min + (max - min) can round to something other than max, so the end is returned directly.
  if (t >= 1.0f) return max;
  const float value = min + (max - min) * t;
  // Rounding could also step just outside the interval. Ordering the bounds first keeps clamp
  // valid when they are reversed: (5, 1) at t = 0.25 gives 4.
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

double UnitExclusive(std::uint32_t high, std::uint32_t low) {
  // Takes 27 bits from high and 26 from low. The largest value is (2^53 - 1) / 2^53, which a
  // double holds exactly, so 1 is never reached.
  const std::uint64_t bits = (std::uint64_t{high >> 5U} << 26U) | (low >> 6U);
  return static_cast<double>(bits) * 0x1.0p-53;
}

}  // namespace detail

namespace {

// Distinct streams, so that Random and SystemRandom seeded alike do not mirror each other.
constexpr std::uint64_t kEngineSequence = 0x5eed'0001;
constexpr std::uint64_t kSystemSequence = 0x5eed'0002;
constexpr std::uint64_t kDefaultSeedSequence = 0x5eed'0003;

// Going through uint32 avoids sign extension: -1 becomes 4294967295, not a 64-bit value of all
// ones.
std::uint64_t SeedValue(int seed) { return static_cast<std::uint32_t>(seed); }

std::uint64_t UnpredictableSeed() {
  std::random_device device;
  return (std::uint64_t{device()} << 32U) | device();
}

// The mutex guards both generators; hold it around any access to either.
struct Shared {
  std::mutex mutex;
  detail::Pcg32 generator{UnpredictableSeed(), kEngineSequence};
  detail::Pcg32 defaultSeeds{UnpredictableSeed(), kDefaultSeedSequence};
};

Shared& TheShared() {
  // A function-local static is built on first use, and C++ makes that thread-safe, so static
  // initialisers elsewhere can draw numbers too.
  static Shared shared;
  return shared;
}

std::uint32_t Draw() {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  return shared.generator.Next();
}

float DrawUnit() { return detail::UnitInclusive(Draw()); }

}  // namespace

void Random::InitState(int seed) {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  // Leaves defaultSeeds alone, so SystemRandom objects are unaffected; ReseedDefaults covers
  // those.
  shared.generator.Seed(SeedValue(seed), kEngineSequence);
}

Random::State Random::state() {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  // Both fields are copied under one lock, so the snapshot cannot mix two moments.
  return State{shared.generator.state, shared.generator.increment};
}

void Random::set_state(const State& state) {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  shared.generator.state = state.state;
  shared.generator.increment = state.increment | 1U;  // a PCG increment is odd
}

int Random::Range(int min, int max) {
  // An empty range returns without a draw and so does not advance the sequence.
  if (max <= min) return min;
  // The subtraction is done in 64 bits because the full int range spans 4294967295, which
  // overflows int but fits uint32. Range(-2, 3) has span 5 and yields -2 to 2.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  return static_cast<int>(min + static_cast<std::int64_t>(shared.generator.NextBelow(span)));
}

float Random::Range(float min, float max) { return detail::RangeFromUnit(min, max, DrawUnit()); }

float Random::value() { return DrawUnit(); }

// Points of the square outside the disc are rejected, which keeps the density even. About 79% of
// tries succeed, so the number of draws varies.
Vector2 Random::insideUnitCircle() {
  for (;;) {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

// The same rejection in a cube accepts about 52% of tries.
Vector3 Random::insideUnitSphere() {
  for (;;) {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
  }
}

Vector3 Random::onUnitSphere() {
  // A uniform point of the ball, pushed out to the surface; points too near the centre to give
  // a reliable direction are drawn again.
  for (;;) {
    const double x = static_cast<double>(Range(-1.0f, 1.0f));
    const double y = static_cast<double>(Range(-1.0f, 1.0f));
    const double z = static_cast<double>(Range(-1.0f, 1.0f));
    const double squared = x * x + y * y + z * z;
    // Points outside the ball must go, or directions toward the cube's corners would be favoured.
    if (squared <= 1.0 && squared > 1e-6) {
      const double length = std::sqrt(squared);
      return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
    }
  }
}

Quaternion Random::rotation() {
  // Shoemake's method: three uniforms give a point uniform on the unit 3-sphere.
  const double u1 = static_cast<double>(value());
  const double u2 = static_cast<double>(value()) * 2.0 * std::numbers::pi;
  const double u3 = static_cast<double>(value()) * 2.0 * std::numbers::pi;
  // value() includes both 0 and 1 but never exceeds them, so neither root sees a negative. a^2 +
  // b^2 = 1 gives the result unit length.
  const double a = std::sqrt(1.0 - u1);
  const double b = std::sqrt(u1);
  return {static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
          static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))};
}

SystemRandom::SystemRandom() {
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  const std::uint64_t seed = (std::uint64_t{shared.defaultSeeds.Next()} << 32U) | shared.defaultSeeds.Next();
  generator_.Seed(seed, kSystemSequence);
}

SystemRandom::SystemRandom(int seed) : generator_(SeedValue(seed), kSystemSequence) {}

void SystemRandom::ReseedDefaults(int seed) {
  // Affects later default constructions; existing objects keep the generators they have.
  Shared& shared = TheShared();
  std::lock_guard lock(shared.mutex);
  shared.defaultSeeds.Seed(SeedValue(seed), kDefaultSeedSequence);
}

int SystemRandom::Next() { return static_cast<int>(generator_.NextBelow(2147483647U)); }

int SystemRandom::Next(int maxValue) {
  if (maxValue < 0)
    throw ArgumentError("SystemRandom::Next: maxValue must not be negative, got " + std::to_string(maxValue) +
                        ".");
  // A maxValue of 0 reaches the equal-bounds case there and returns 0 without a draw.
  return Next(0, maxValue);
}

int SystemRandom::Next(int minValue, int maxValue) {
  if (minValue > maxValue)
    throw ArgumentError("SystemRandom::Next: minValue " + std::to_string(minValue) +
                        " is greater than maxValue " + std::to_string(maxValue) + ".");
  if (minValue == maxValue) return minValue;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxValue) - minValue);
  return static_cast<int>(minValue + static_cast<std::int64_t>(generator_.NextBelow(span)));
}

double SystemRandom::NextDouble() {
  // Two statements fix which draw supplies the high bits; inside one call's arguments the order
  // would be unspecified.
  const std::uint32_t high = generator_.Next();
  const std::uint32_t low = generator_.Next();
  return detail::UnitExclusive(high, low);
}

}  // namespace engine
