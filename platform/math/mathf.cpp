/*
 * Backs the engine's scalar math: wrappers over the standard library plus rounding, easing, angle,
 * noise and power-of-two helpers built on one another. The functions keep no state; the velocity
 * in SmoothDamp belongs to the caller and must be passed back on the next step. Angle helpers go
 * through Repeat and DeltaAngle. Noise runs from cell to wrapped lattice index, hash, corner
 * gradient and faded blend.
 */
#include "platform/math/mathf.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/math/noise_permutation.h"

namespace engine {
namespace {

// Float to int for values that are already integral: saturates at the int range, NaN gives 0
// (a plain cast would be undefined there).
int SaturatingToInt(float f) {
  if (std::isnan(f)) return 0;
  // 2^31 is exact as a float while INT_MAX is not, so the test is >=; the next float down,
  // 2147483520, still fits. INT_MIN is exact, hence the strict < below.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f < -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

constexpr bool IsPermutation(const std::array<std::uint8_t, 256>& values) {
  std::array<bool, 256> seen{};
  for (std::uint8_t v : values) {
    if (seen[v]) return false;
    seen[v] = true;
  }
  return true;
}
// With 256 entries and no duplicate, each of 0..255 occurs once; a bad table edit stops the build.
static_assert(IsPermutation(kNoisePermutation));

// Masking both sums makes index 256 equal index 0, so callers may pass ix + 1 without wrapping it.
int Hash(int i, int j) { return kNoisePermutation[(kNoisePermutation[i & 255] + j) & 255]; }

// Quintic fade 6t^5 - 15t^4 + 10t^3: zero first and second derivatives at the lattice.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of (dx, dy) with one of eight gradients: four diagonals of length sqrt(2) and four
// axes, which keeps the noise within [-1, 1].
float Gradient(int hash, float dx, float dy) {
  switch (hash & 7) {
    case 0: return dx + dy;
    case 1: return -dx + dy;
    case 2: return dx - dy;
    case 3: return -dx - dy;
    case 4: return dx;
    case 5: return -dx;
    case 6: return dy;
    default: return -dy;
  }
}

// Lattice coordinate of an integral float, wrapped into 0..255.
int LatticeIndex(float integral) {
  // Reducing before the cast keeps huge coordinates within int range. fmod keeps the sign, so -1
  // stays -1 and is lifted to 255.
  float wrapped = std::fmod(integral, 256.0f);
  if (wrapped < 0.0f) wrapped += 256.0f;
  return static_cast<int>(wrapped);
}

}  // namespace

float Mathf::Abs(float f) { return std::fabs(f); }
// INT_MIN has no positive counterpart and stays INT_MIN (two's complement wrap, no overflow).
int Mathf::Abs(int value) { return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value; }

// Min(a, b) picks b when either is NaN, so a NaN survives only in last place: {NaN, 1} gives 1,
// {1, NaN} gives NaN.
float Mathf::Min(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float result = *values.begin();
  for (float v : values) result = Min(result, v);
  return result;
}

int Mathf::Min(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int result = *values.begin();
  for (int v : values) result = Min(result, v);
  return result;
}

float Mathf::Max(std::initializer_list<float> values) {
  if (values.size() == 0) return 0.0f;
  float result = *values.begin();
  for (float v : values) result = Max(result, v);
  return result;
}

int Mathf::Max(std::initializer_list<int> values) {
  if (values.size() == 0) return 0;
  int result = *values.begin();
  for (int v : values) result = Max(result, v);
  return result;
}

float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Pow(float f, float p) { return std::pow(f, p); }
float Mathf::Exp(float power) { return std::exp(power); }
float Mathf::Log(float f) { return std::log(f); }
float Mathf::Log(float f, float base) { return std::log(f) / std::log(base); }
float Mathf::Log10(float f) { return std::log10(f); }
float Mathf::Sin(float f) { return std::sin(f); }
float Mathf::Cos(float f) { return std::cos(f); }
float Mathf::Tan(float f) { return std::tan(f); }
float Mathf::Asin(float f) { return std::asin(f); }
float Mathf::Acos(float f) { return std::acos(f); }
float Mathf::Atan(float f) { return std::atan(f); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }

float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }

// Halving a tie moves it off the tie: 2.5 becomes 1.25, rounds to 1 and doubles to 2; 3.5 becomes
// 1.75, then 2, then 4.
float Mathf::Round(float f) {
  // Independent of the floating-point rounding mode.
  if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f * 0.5f);
  return std::round(f);
}

int Mathf::FloorToInt(float f) { return SaturatingToInt(std::floor(f)); }
int Mathf::CeilToInt(float f) { return SaturatingToInt(std::ceil(f)); }
int Mathf::RoundToInt(float f) { return SaturatingToInt(Round(f)); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
  // Avoids 0 / 0. A descending range needs no special case: (10, 0, 2.5) gives -7.5 / -10 = 0.75.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself ends the motion exactly, without rounding error. A negative maxDelta
  // fails this test and moves current away.
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  // Weighting both ends gives exactly `from` at t = 0 and `to` at t = 1 for finite values.
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Rational approximation of exp(-x). It stays in (0, 1] for x >= 0, so a long frame damps harder
  // instead of diverging.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed: with smoothTime 0.5 and maxSpeed 10, a gap of 100 is
  // treated as 5. The target is then moved to match, which is why the original was saved.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when output lies on the other side of the real target from current, or when current began
  // on it and output is not above it.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    // Arrived or would pass the target: stop on it. (The velocity is 0 rather than
    // 0 / deltaTime, which is NaN on a paused frame.)
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

// Floor, unlike truncation, handles negatives: Repeat(-30, 360) is -30 + 360 = 330. The clamp
// absorbs rounding just outside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
  // Folds a double-length cycle: with length 3, t = 4 gives 3 - |4 - 3| = 2.
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  // From 350 to 10 the raw -340 wraps to 20; from 10 to 350, 340 becomes -20.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at the equivalent angle nearest current, so the result isn't wrapped: 350 towards 10
  // heads for 370.
  return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b) {
  // The absolute floor is what lets 0 equal 0, since the relative tolerance is then 0 and the test
  // is strict.
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::numeric_limits<float>::quiet_NaN();
  const float cellX = std::floor(x);
  const float cellY = std::floor(y);
  const float dx = x - cellX;
  const float dy = y - cellY;
  const int ix = LatticeIndex(cellX);
  const int iy = LatticeIndex(cellY);
  const float u = Fade(dx);
  const float v = Fade(dy);
  // Each corner's gradient takes the offset from that corner, hence dx - 1 on the right and dy - 1
  // on top. On a lattice point the blend is 0, which the last line maps to 0.5.
  const float bottom =
      LerpUnclamped(Gradient(Hash(ix, iy), dx, dy), Gradient(Hash(ix + 1, iy), dx - 1.0f, dy), u);
  const float top = LerpUnclamped(Gradient(Hash(ix, iy + 1), dx, dy - 1.0f),
                                  Gradient(Hash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f), u);
  return (LerpUnclamped(bottom, top, v) + 1.0f) * 0.5f;
}

double Mathf::IEEERemainder(double x, double y) { return std::remainder(x, y); }

int Mathf::NextPowerOfTwo(int value) {
  constexpr int kLargest = 1 << 30;
  // Doubling stops here because a further shift past 2^30 would overflow int; larger inputs also
  // get 2^30.
  if (value > kLargest / 2) return kLargest;
  int power = 1;
  while (power < value) power <<= 1;
  return power;
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value < 2) return 1;
  const int next = NextPowerOfTwo(value);
  // Holds for exact powers and for values above the 2^30 cap, where next is below value.
  if (next <= value) return next;
  const int previous = next / 2;
  // For 6 the distances to 8 and 4 are both 2, so 8 wins; for 5 they are 3 and 1, so 4 wins.
  return next - value <= value - previous ? next : previous;
}

}  // namespace engine
