#include "effects/core/particle_sweep.h"

#include <bit>
#include <type_traits>

#include "platform/math/color.h"
#include "platform/math/mathf.h"

namespace effects {
namespace {

using engine::Vector3;

// The loops so marked are free of cross-iteration dependences: element i of every array belongs
// to particle i alone, and no two arrays overlap. (The helpers below are always inlined: a call
// left in such a loop would keep it from vectorising.)
#if defined(__clang__)
// A build that does not vectorise (a low optimisation level) passes the hint by, without a warning.
#pragma clang diagnostic ignored "-Wpass-failed"
#define EFFECTS_INDEPENDENT_ITERATIONS _Pragma("clang loop vectorize(assume_safety)")
#elif defined(__GNUC__)
#define EFFECTS_INDEPENDENT_ITERATIONS _Pragma("GCC ivdep")
#else
#define EFFECTS_INDEPENDENT_ITERATIONS
#endif

// Stores `v` only where it differs (bit for bit) from what is there: a value that did not change
// leaves its cache line clean, which saves memory traffic for the values that stay put from pass
// to pass (a still source's targets, sizes without a curve, rotations without a speed).
[[gnu::always_inline]] inline void Update(float& to, float v) {
  if (std::bit_cast<std::uint32_t>(to) != std::bit_cast<std::uint32_t>(v)) to = v;
}
[[gnu::always_inline]] inline void Update(Vector3& to, Vector3 v) {
  Update(to.x, v.x);
  Update(to.y, v.y);
  Update(to.z, v.z);
}
[[gnu::always_inline]] inline void Update(engine::Color32& to, engine::Color32 v) {
  if (std::bit_cast<std::uint32_t>(to) != std::bit_cast<std::uint32_t>(v)) to = v;
}

// Mathf::Clamp as selects.
[[gnu::always_inline]] inline float Clamp(float value, float min, float max) {
  return Select(value < min, min, Select(value > max, max, value));
}

// Color32's conversion of one channel (detail::ChannelToByte) as selects.
[[gnu::always_inline]] inline std::uint8_t ToByte(float c) {
  const float low = Select(c > 0.0f, c, 0.0f);
  const float clamped = Select(low < 1.0f, low, 1.0f);
  return static_cast<std::uint8_t>(static_cast<int>(clamped * 255.0f));
}

// The colour's Color32, as its bytes lie in memory.
[[gnu::always_inline]] inline std::uint32_t Packed(const engine::Color& c) {
  const std::uint32_t r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b), a = ToByte(c.a);
  if constexpr (std::endian::native == std::endian::little)
    return r | g << 8 | b << 16 | a << 24;
  else
    return r << 24 | g << 16 | b << 8 | a;
}

// The plain step's fade: every fade 1, every hidden flag 0. Read first, so that a block already so
// (the usual case) is not written at all.
void SettleFade(const ParticleLanes& lanes, std::size_t begin, std::size_t end) {
  const ParticleLanes a = lanes;  // a local copy: the byte stores cannot change its pointers
  unsigned unsettled = 0;
  EFFECTS_INDEPENDENT_ITERATIONS
  for (std::size_t i = begin; i < end; ++i)
    unsettled |= static_cast<unsigned>(a.fade[i] != 1.0f) | static_cast<unsigned>(a.hidden[i] != 0);
  if (unsettled == 0) return;
  EFFECTS_INDEPENDENT_ITERATIONS
  for (std::size_t i = begin; i < end; ++i) {
    a.fade[i] = 1;
    a.hidden[i] = 0;
  }
}

// What the first loop works out for each particle of a block, for the second.
struct BlockValues {
  std::uint8_t candidate[kSweepBlock];  // steady unless its speed is over the limit
  std::uint8_t born[kSweepBlock];       // born at the end of the last pass: placed at its target
  std::uint32_t color[kSweepBlock];     // its Color32's bytes
  float size[kSweepBlock], rotation[kSweepBlock], life[kSweepBlock], remaining[kSweepBlock];
};

// The first loop: the steps that read and write single floats and flags (colour, size, rotation,
// lifetime, most of the steady test), written out to `out` and not yet stored. No branches, so it
// vectorises. `kUnit`: the gradient's and the size curve's keys sit at 0 and 1.
template <bool kUnit>
void WorkOutScalars(const SweepSettings& w, const ParticleLanes& lanes, std::size_t begin, std::size_t end,
                    BlockValues& out) {
  // Local copies: the loop's stores could otherwise alias the arrays' pointers and the settings.
  const ParticleLanes a = lanes;
  const TwoKeyGradient gradient = w.gradient;
  const TwoKeyCurve sizeCurve = w.sizeCurve;
  const bool useSizeCurve = w.useSizeCurve;
  const float L = w.lifetime, t = w.time, step = w.step, sizeMultiplier = w.sizeMultiplier;
  const float tPlusL = t + L;
  const std::size_t n = end - begin;
  EFFECTS_INDEPENDENT_ITERATIONS
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = begin + k;
    const float life = a.life[i];
    const float age = Clamp(life / L, 0.0f, 1.0f);
    const float sized =
        a.size[i] * Select(useSizeCurve, sizeCurve.template At<kUnit>(age), 1.0f) * sizeMultiplier;
    const float lived = (t - a.birth[i]) / L * L;
    out.candidate[k] = static_cast<std::uint8_t>((a.rebirth[i] != 0) & (life < L) & !(life > tPlusL) &
                                                 (a.colorLocked[i] == 0) & (a.colorBlending[i] == 0));
    out.born[k] = static_cast<std::uint8_t>(life == 0);
    out.color[k] = Packed(gradient.template At<kUnit>(age));
    out.size[k] = Select(a.sizeLocked[i] != 0, a.appliedSize[i], sized);
    out.rotation[k] = a.rotation[i] + a.rotationSpeed[i] * step;
    out.life[k] = lived;
    out.remaining[k] = Clamp(L - lived, 0.1f, L);
  }
}

// The second loop: the motion and the stores, for each candidate within the speed limit.
// `kFollow`: the particles follow their target's motion; `kTakeMotion`: that motion is taken
// from the targets here; `kLocal`: the local birth velocity is turned into the source's frame.
template <bool kFollow, bool kTakeMotion, bool kLocal>
void Move(const SweepSettings& w, const ParticleLanes& lanes, Particle* records, std::size_t begin,
          std::size_t end, const BlockValues& in, std::uint8_t* done) {
  const ParticleLanes a = lanes;
  const Vector3 origin = w.origin;
  const float m0 = w.rotation[0], m1 = w.rotation[1], m2 = w.rotation[2], m3 = w.rotation[3],
              m4 = w.rotation[4], m5 = w.rotation[5], m6 = w.rotation[6], m7 = w.rotation[7],
              m8 = w.rotation[8];
  const float step = w.step;
  const float maxSqr = w.maxVelocity * w.maxVelocity;
  const Vector3 fall = w.gravity * step;
  const bool inherit = w.inherit;
  const float inheritFactor = w.inheritFactor;
  const std::size_t n = end - begin;
  for (std::size_t k = 0; k < n; ++k) {
    done[k] = 0;
    if (!in.candidate[k]) continue;
    const std::size_t i = begin + k;
    const bool born = in.born[k] != 0;
    const Vector3 target = origin + a.scatterPosition[i];
    const Vector3 oldTarget = a.targetPosition[i];
    Vector3 v = a.velocity[i];
    if (born && inherit) v += (target - oldTarget) * inheritFactor;
    v -= fall;
    const bool moves = v.x != 0 || v.y != 0 || v.z != 0;
    if (moves && v.sqrMagnitude() > maxSqr) continue;  // clamped by the full step
    done[k] = 1;
    Particle& record = records[i];
    const auto color = std::bit_cast<engine::Color32>(in.color[k]);
    record.startColor = color;
    Update(a.currentColor[i], color);
    if constexpr (kLocal) {
      const Vector3 l = a.initialLocalVelocity[i];
      a.orientedVelocity[i] = {m0 * l.x + m1 * l.y + m2 * l.z, m3 * l.x + m4 * l.y + m5 * l.z,
                               m6 * l.x + m7 * l.y + m8 * l.z};
    }
    if constexpr (kTakeMotion) a.targetVelocity[i] = target - oldTarget;
    Update(a.targetPosition[i], target);
    Update(a.previousTargetPosition[i], target);
    Vector3 position = a.position[i];
    if (born) {
      position = target;
      a.birthColor[i] = color;
      a.living[i] = a.rebirth[i];
    }
    Update(a.appliedSize[i], in.size[k]);
    record.startSize = in.size[k];
    a.velocity[i] = v;
    if (moves) {
      a.stepStartPosition[i] = a.previousPosition[i];
      position += v * step;
      if constexpr (kFollow) position += a.targetVelocity[i] * 1.0f;
    }
    if (moves || born) a.position[i] = position;
    Update(a.rotation[i], in.rotation[k]);
    record.rotation = in.rotation[k];
    a.previousPosition[i] = record.position = position;
    a.life[i] = in.life[k];
    record.remainingLifetime = in.remaining[k];
  }
}

}  // namespace

void SweepSettings::SetRotation(engine::Quaternion q) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  const float m[9] = {1.0f - (yy + zz), xy - wz, xz + wy, xy + wz,         1.0f - (xx + zz),
                      yz - wx,          xz - wy, yz + wx, 1.0f - (xx + yy)};
  for (int k = 0; k < 9; ++k) rotation[k] = m[k];
}

void SweepSteady(const SweepSettings& w, const ParticleLanes& a, Particle* records, std::size_t begin,
                 std::size_t end, std::uint8_t* done) {
  SettleFade(a, begin, end);
  BlockValues values;
  if (w.gradient.unit() && (!w.useSizeCurve || w.sizeCurve.unit()))
    WorkOutScalars<true>(w, a, begin, end, values);
  else
    WorkOutScalars<false>(w, a, begin, end, values);
  const auto move = [&](auto follow, auto takeMotion, auto local) {
    Move<decltype(follow)::value, decltype(takeMotion)::value, decltype(local)::value>(w, a, records, begin,
                                                                                       end, values, done);
  };
  using Yes = std::true_type;
  using No = std::false_type;
  if (w.follow && w.followsMotion)
    w.localVelocity ? move(Yes{}, Yes{}, Yes{}) : move(Yes{}, Yes{}, No{});
  else if (w.follow)
    w.localVelocity ? move(Yes{}, No{}, Yes{}) : move(Yes{}, No{}, No{});
  else
    w.localVelocity ? move(No{}, No{}, Yes{}) : move(No{}, No{}, No{});
}

}  // namespace effects
