#pragma once
// Scalar math in the engine's conventions. Single precision throughout (IEEERemainder is the one
// double operation); IEEE behaviour is kept: 1/0 is infinity and every comparison with NaN is
// false. Angles are in radians unless a name says degrees.

#include <initializer_list>
#include <limits>

namespace engine {

struct Mathf {
  // Constants.
  static constexpr float PI = 3.14159274f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  // The smallest positive float (a denormal).
  static constexpr float Epsilon = 1.401298e-45f;
  static constexpr float Deg2Rad = 0.017453292f;
  static constexpr float Rad2Deg = 57.29578f;

  // Basics. Min and Max of an empty list give 0.
  [[nodiscard]] static float Abs(float f);
  [[nodiscard]] static int Abs(int value);
  [[nodiscard]] static float Min(float a, float b) { return a < b ? a : b; }
  [[nodiscard]] static int Min(int a, int b) { return a < b ? a : b; }
  [[nodiscard]] static float Min(std::initializer_list<float> values);
  [[nodiscard]] static int Min(std::initializer_list<int> values);
  [[nodiscard]] static float Max(float a, float b) { return a > b ? a : b; }
  [[nodiscard]] static int Max(int a, int b) { return a > b ? a : b; }
  [[nodiscard]] static float Max(std::initializer_list<float> values);
  [[nodiscard]] static int Max(std::initializer_list<int> values);
  // 1 for zero and positive values, -1 for negative ones (and NaN).
  [[nodiscard]] static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // Powers, logarithms and trigonometry (radians).
  [[nodiscard]] static float Sqrt(float f);
  [[nodiscard]] static float Pow(float f, float p);
  [[nodiscard]] static float Exp(float power);
  [[nodiscard]] static float Log(float f);
  [[nodiscard]] static float Log(float f, float base);
  [[nodiscard]] static float Log10(float f);
  [[nodiscard]] static float Sin(float f);
  [[nodiscard]] static float Cos(float f);
  [[nodiscard]] static float Tan(float f);
  [[nodiscard]] static float Asin(float f);
  [[nodiscard]] static float Acos(float f);
  [[nodiscard]] static float Atan(float f);
  [[nodiscard]] static float Atan2(float y, float x);

  // Rounding. Round and RoundToInt take halves to the even integer (2.5 -> 2, 3.5 -> 4). The
  // ...ToInt forms saturate at the int range and give 0 for NaN.
  [[nodiscard]] static float Floor(float f);
  [[nodiscard]] static float Ceil(float f);
  [[nodiscard]] static float Round(float f);
  [[nodiscard]] static int FloorToInt(float f);
  [[nodiscard]] static int CeilToInt(float f);
  [[nodiscard]] static int RoundToInt(float f);

  // Clamping and interpolation. Every Lerp clamps t to [0, 1] unless named Unclamped.
  [[nodiscard]] static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  [[nodiscard]] static constexpr int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  [[nodiscard]] static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  [[nodiscard]] static float Lerp(float a, float b, float t);
  [[nodiscard]] static float LerpUnclamped(float a, float b, float t);
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  [[nodiscard]] static float InverseLerp(float a, float b, float value);
  // Moves current toward target by at most maxDelta; never overshoots.
  [[nodiscard]] static float MoveTowards(float current, float target, float maxDelta);
  // Hermite ease from `from` to `to` with t clamped to [0, 1].
  [[nodiscard]] static float SmoothStep(float from, float to, float t);
  // Critically damped spring toward target (Game Programming Gems 4, ch. 1.10). smoothTime is the
  // approximate time to reach the target in seconds (at least 0.0001); maxSpeed caps the speed in
  // units per second (Infinity for none); deltaTime is the step in seconds. Updates
  // currentVelocity and never passes the target.
  [[nodiscard]] static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                                        float maxSpeed, float deltaTime);

  // Wrapping and angles (degrees).
  // t wrapped into [0, length].
  [[nodiscard]] static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  [[nodiscard]] static float PingPong(float t, float length);
  // Shortest signed difference target - current in degrees, in (-180, 180].
  [[nodiscard]] static float DeltaAngle(float current, float target);
  // Lerp along the shortest way around the circle, t clamped.
  [[nodiscard]] static float LerpAngle(float a, float b, float t);
  [[nodiscard]] static float MoveTowardsAngle(float current, float target, float maxDelta);

  // Comparison: equal within a relative 1e-6 (or 8 * Epsilon near zero).
  [[nodiscard]] static bool Approximately(float a, float b);

  // Classic 2-D gradient noise in [0, 1], 0.5 on every integer lattice point; deterministic,
  // period 256 on both axes. NaN or infinite input gives NaN.
  [[nodiscard]] static float PerlinNoise(float x, float y);

  // x - y * n with n the integer nearest x / y, halves to even (so the result lies in
  // [-|y| / 2, |y| / 2]). NaN when y is 0 or x is infinite.
  [[nodiscard]] static double IEEERemainder(double x, double y);

  // Powers of two. ClosestPowerOfTwo takes ties to the larger one and gives 1 for values below 2;
  // NextPowerOfTwo is the smallest power of two >= value (1 for values below 2). Both stop at 2^30.
  [[nodiscard]] static int ClosestPowerOfTwo(int value);
  [[nodiscard]] static int NextPowerOfTwo(int value);
  [[nodiscard]] static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
};

}  // namespace engine
