#include "effects/core/particle_sweep.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "effects/core/four_lanes.h"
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

// Update over four elements at once: `to` takes `from`'s four when one differs, bit for bit.
template <class T, class U>
[[gnu::always_inline]] inline void Update4(T* to, const U* from) {
  static_assert(sizeof(T) == 4 && sizeof(U) == 4);
  std::uint64_t x[2], y[2];
  std::memcpy(x, static_cast<const void*>(to), sizeof x);
  std::memcpy(y, from, sizeof y);
  if (((x[0] ^ y[0]) | (x[1] ^ y[1])) != 0) std::memcpy(static_cast<void*>(to), from, sizeof y);
}

// Color32's conversion of one channel (detail::ChannelToByte) as selects.
[[gnu::always_inline]] inline std::uint8_t ToByte(float c) {
  const float low = Select(c > 0.0f, c, 0.0f);
  const float clamped = Select(low < 1.0f, low, 1.0f);
  return static_cast<std::uint8_t>(static_cast<int>(clamped * 255.0f));
}

// The Color32 of channel bytes r, g, b, a, as its bytes lie in memory.
[[gnu::always_inline]] inline std::uint32_t Packed(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                                   std::uint32_t a) {
  if constexpr (std::endian::native == std::endian::little)
    return r | g << 8 | b << 16 | a << 24;
  else
    return r << 24 | g << 16 | b << 8 | a;
}
[[gnu::always_inline]] inline std::uint32_t Packed(const engine::Color& c) {
  return Packed(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

// Puts back the step start and the previous position of each particle of the block the sweep
// left, as the pass traded them (SweepSteady).
[[gnu::always_inline]] inline void PutBackPositions(const ParticleLanes& lanes, std::size_t begin,
                                                    std::size_t end, const std::uint8_t* done) {
  const ParticleLanes a = lanes;
  const std::size_t n = end - begin;
  for (std::size_t k = 0; k < n;) {
    std::uint64_t eight = 0;
    if (k + 8 <= n) std::memcpy(&eight, done + k, sizeof eight);
    if (eight == 0x0101010101010101u) {  // eight all stepped, the usual case
      k += 8;
      continue;
    }
    for (const std::size_t to = std::min(n, k + 8); k < to; ++k)
      if (!done[k]) std::swap(a.stepStartPosition[begin + k], a.previousPosition[begin + k]);
  }
}

// The plain step's fade: every fade 1, every hidden flag 0. Read first, so that a block already so
// (the usual case) is not written at all.
[[gnu::always_inline]] inline void SettleFade(const ParticleLanes& lanes, std::size_t begin,
                                              std::size_t end) {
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
  std::uint8_t candidate[kSweepBlock];  // steady unless its speed is over the limit (and not held)
  std::uint8_t born[kSweepBlock];       // born at the end of the last pass: placed at its target
  std::uint8_t onward[kSweepBlock];     // a candidate not just born
  std::uint32_t color[kSweepBlock];     // its Color32's bytes
  float size[kSweepBlock], rotation[kSweepBlock], life[kSweepBlock], remaining[kSweepBlock];
};

// The first loop: the steps that read and write single floats and flags (colour, size, rotation,
// lifetime, most of the steady test), written out to `out` and not yet stored. No branches, so it
// vectorises. `kUnit`: the gradient's and the size curve's keys sit at 0 and 1; `kFixedColor`:
// besides, the gradient's colour channels are fixed (TwoKeyGradient::fixedColor).
template <bool kUnit, bool kFixedColor>
[[gnu::always_inline]] inline void WorkOutScalars(const SweepSettings& w, const ParticleLanes& lanes,
                                                  std::size_t begin, std::size_t end,
                                                  const std::uint8_t* held, BlockValues& out) {
  // Local copies: the loop's stores could otherwise alias the arrays' pointers and the settings.
  const ParticleLanes a = lanes;
  const TwoKeyGradient gradient = w.gradient;
  const TwoKeyCurve sizeCurve = w.sizeCurve;
  const bool useSizeCurve = w.useSizeCurve;
  const float L = w.lifetime, t = w.time, step = w.step, sizeMultiplier = w.sizeMultiplier;
  const float tPlusL = t + L;
  const engine::Color& first = gradient.first();
  const std::uint32_t fixedColor = Packed(ToByte(first.r), ToByte(first.g), ToByte(first.b), 0);
  const std::size_t n = end - begin;
  EFFECTS_INDEPENDENT_ITERATIONS
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = begin + k;
    const float life = a.life[i];
    const float age = step::Age<true>(life, L);
    const float sized =
        step::Sized(a.size[i], Select(useSizeCurve, sizeCurve.template At<kUnit>(age), 1.0f), sizeMultiplier);
    const float lived = step::Lived(t, a.birth[i], L);
    const bool candidate = (a.rebirth[i] != 0) & (life < L) & !(life > tPlusL) & (a.colorLocked[i] == 0) &
                           (a.colorBlending[i] == 0) & (held[k] == 0);
    out.candidate[k] = static_cast<std::uint8_t>(candidate);
    out.born[k] = static_cast<std::uint8_t>(life == 0);
    out.onward[k] = static_cast<std::uint8_t>(candidate & (life != 0));
    if constexpr (kFixedColor)
      out.color[k] = fixedColor | Packed(0, 0, 0, ToByte(gradient.template AlphaAt<true>(age)));
    else
      out.color[k] = Packed(gradient.template At<kUnit>(age));
    out.size[k] = Select(a.sizeLocked[i] != 0, a.appliedSize[i], sized);
    out.rotation[k] = step::Turned(a.rotation[i], a.rotationSpeed[i], step);
    out.life[k] = lived;
    out.remaining[k] = step::Remaining<true>(lived, L);
  }
}

// The second loop: the motion and the stores, for each candidate within the speed limit.
// `kFollow`: the particles follow their target's motion; `kTakeMotion`: that motion is taken
// from the targets here; `kLocal`: the local birth velocity is turned into the source's frame.
// Four particles that all only move on (the common case) go together over the vectors' floats;
// any other four, and the last few of a block, one by one.
template <bool kFollow, bool kTakeMotion, bool kLocal>
[[gnu::always_inline]] inline void Move(const SweepSettings& w, const ParticleLanes& lanes, Particle* records,
                                        std::size_t begin, std::size_t end, const BlockValues& in,
                                        std::uint8_t* done) {
  const ParticleLanes a = lanes;
  const Vector3 origin = w.origin;
  const step::Turn turn = w.rotation;
  const float step = w.step;
  const float maxSqr = w.maxVelocity * w.maxVelocity;
  const Vector3 fall = w.gravity * step;
  const bool inherit = w.inherit;
  const float inheritFactor = w.inheritFactor;
  const std::size_t n = end - begin;

  // The stores of particle i besides its motion.
  const auto settle = [&](std::size_t k, std::size_t i) __attribute__((always_inline)) {
    Particle& record = records[i];
    const auto color = std::bit_cast<engine::Color32>(in.color[k]);
    record.startColor = color;
    Update(a.currentColor[i], color);
    if constexpr (kLocal) a.orientedVelocity[i] = turn(a.initialLocalVelocity[i]);
    Update(a.appliedSize[i], in.size[k]);
    record.startSize = in.size[k];
    Update(a.rotation[i], in.rotation[k]);
    record.rotation = in.rotation[k];
    a.life[i] = in.life[k];
    record.remainingLifetime = in.remaining[k];
  };

  // One particle, whatever its case.
  const auto one = [&](std::size_t k) __attribute__((always_inline)) {
    done[k] = 0;
    if (!in.candidate[k]) return;
    const std::size_t i = begin + k;
    const bool born = in.born[k] != 0;
    const Vector3 target = step::OriginTarget(origin, a.scatterPosition[i]);
    const Vector3 oldTarget = a.targetPosition[i];
    Vector3 v = a.velocity[i];
    if (born && inherit) v = step::Inherited(v, target, oldTarget, inheritFactor);
    v = step::Fallen(v, fall);
    const bool moves = step::Moves(v);
    if (moves && v.sqrMagnitude() > maxSqr) return;  // clamped by the full step
    done[k] = 1;
    if constexpr (kTakeMotion) a.targetVelocity[i] = step::TargetMotion(target, oldTarget);
    Update(a.targetPosition[i], target);
    Update(a.previousTargetPosition[i], target);
    Vector3 position = a.position[i];
    if (born) {
      position = target;
      a.birthColor[i] = std::bit_cast<engine::Color32>(in.color[k]);
      a.living[i] = a.rebirth[i];
    }
    a.velocity[i] = v;
    if (moves) {
      position = step::Moved(position, v, step);  // its step start is in place (SweepSteady)
      if constexpr (kFollow) position = step::Followed(position, a.targetVelocity[i], 1.0f);
    } else {
      a.stepStartPosition[i] = a.previousPosition[i];  // unmoved, it keeps its step start
    }
    if (moves || born) a.position[i] = position;
    a.previousPosition[i] = records[i].position = position;
    settle(k, i);
  };

  // Four at a time: when all four only move on (candidates, not just born, moving, within the
  // speed limit), their vectors go as floats, the targets written only where one differs;
  // otherwise, and for the last few, one by one.
  const Spread falls(fall), origins(origin);
  const Four limit = {maxSqr, maxSqr, maxSqr, maxSqr};
  const Four steps = {step, step, step, step};
  const Four ones = {1.0f, 1.0f, 1.0f, 1.0f};
  const Four zero = {};
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const std::size_t i = begin + k;
    const std::size_t f = 3 * i;
    const Four v[3] = {step::Fallen(Load(a.velocity, f), falls.lane[0]),
                       step::Fallen(Load(a.velocity, f + 4), falls.lane[1]),
                       step::Fallen(Load(a.velocity, f + 8), falls.lane[2])};
    const auto [x, y, z] = Apart(v);
    const FourBits steady = ((x != zero) | (y != zero) | (z != zero)) & ~(x * x + y * y + z * z > limit);
    std::uint32_t onward;
    std::memcpy(&onward, in.onward + k, sizeof onward);
    if (onward != 0x01010101u || (steady[0] & steady[1] & steady[2] & steady[3]) == 0) {
      for (std::size_t j = k; j < k + 4; ++j) one(j);
      continue;
    }
    Four target[3];
    FourBits moved = {};
    for (std::size_t c = 0; c < 3; ++c) {
      const std::size_t at = f + 4 * c;
      target[c] = step::OriginTarget(origins.lane[c], Load(a.scatterPosition, at));
      const Four oldTarget = Load(a.targetPosition, at);
      moved |= (Bits(target[c]) != Bits(oldTarget)) |
               (Bits(target[c]) != Bits(Load(a.previousTargetPosition, at)));
      Store(a.velocity, at, v[c]);
      Four position = step::Moved(Load(a.position, at), v[c], steps);
      if constexpr (kTakeMotion) {
        const Four motion = step::TargetMotion(target[c], oldTarget);
        Store(a.targetVelocity, at, motion);
        position = step::Followed(position, motion, ones);
      } else if constexpr (kFollow) {
        position = step::Followed(position, Load(a.targetVelocity, at), ones);
      }
      Store(a.position, at, position);
      Store(a.previousPosition, at, position);
    }
    if (moved[0] | moved[1] | moved[2] | moved[3]) {
      for (std::size_t c = 0; c < 3; ++c) {
        Store(a.targetPosition, f + 4 * c, target[c]);
        Store(a.previousTargetPosition, f + 4 * c, target[c]);
      }
    }
    Update4(a.currentColor + i, in.color + k);
    Update4(a.appliedSize + i, in.size + k);
    Update4(a.rotation + i, in.rotation + k);
    std::memcpy(a.life + i, in.life + k, 4 * sizeof(float));
    std::memcpy(done + k, &onward, sizeof onward);
    for (std::size_t j = 0; j < 4; ++j) {
      Particle& record = records[i + j];
      record.position = a.position[i + j];
      record.startColor = std::bit_cast<engine::Color32>(in.color[k + j]);
      record.startSize = in.size[k + j];
      record.rotation = in.rotation[k + j];
      record.remainingLifetime = in.remaining[k + j];
      if constexpr (kLocal) a.orientedVelocity[i + j] = turn(a.initialLocalVelocity[i + j]);
    }
  }
  for (; k < n; ++k) one(k);
}

}  // namespace

EFFECTS_WIDER_VECTORS void SweepSteady(const SweepSettings& w, const ParticleLanes& a, Particle* records,
                                       std::size_t begin, std::size_t end, const std::uint8_t* held,
                                       std::uint8_t* done) {
  static constexpr std::uint8_t kNoneHeld[kSweepBlock] = {};
  const std::uint8_t* const h = held ? held : kNoneHeld;
  SettleFade(a, begin, end);
  BlockValues values;
  if (w.gradient.unit() && (!w.useSizeCurve || w.sizeCurve.unit()))
    w.gradient.fixedColor() ? WorkOutScalars<true, true>(w, a, begin, end, h, values)
                            : WorkOutScalars<true, false>(w, a, begin, end, h, values);
  else
    WorkOutScalars<false, false>(w, a, begin, end, h, values);
  // Called directly, not through a lambda, so that each of these is built into each version of
  // this function.
  if (w.follow && w.followsMotion)
    w.localVelocity ? Move<true, true, true>(w, a, records, begin, end, values, done)
                    : Move<true, true, false>(w, a, records, begin, end, values, done);
  else if (w.follow)
    w.localVelocity ? Move<true, false, true>(w, a, records, begin, end, values, done)
                    : Move<true, false, false>(w, a, records, begin, end, values, done);
  else
    w.localVelocity ? Move<false, false, true>(w, a, records, begin, end, values, done)
                    : Move<false, false, false>(w, a, records, begin, end, values, done);
  PutBackPositions(a, begin, end, done);
}

}  // namespace effects
