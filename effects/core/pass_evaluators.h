#pragma once
// The lifetime gradient and a curve of at most two keys each, in the form the pass's steady sweep
// evaluates for every particle: the key search, the empty and one-key cases and the segment's
// checks are decided once per pass and the rest is written as selects, so that a loop over many
// particles vectorises. The float operations and their order are those of Gradient::Evaluate and
// AnimationCurve::Evaluate, so the results are bit-identical to theirs.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/animation/animation_curve.h"
#include "platform/animation/gradient.h"
#include "platform/math/color.h"

namespace effects {

// `pick ? a : b`, on the bits: no branch, so a loop of them vectorises whatever the compiler's
// if-conversion makes of nested conditions.
[[nodiscard, gnu::always_inline]] constexpr std::uint32_t Select(bool pick, std::uint32_t a,
                                                                 std::uint32_t b) {
  const std::uint32_t mask = 0u - static_cast<std::uint32_t>(pick);
  return (a & mask) | (b & ~mask);
}
[[nodiscard, gnu::always_inline]] constexpr float Select(bool pick, float a, float b) {
  return std::bit_cast<float>(Select(pick, std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)));
}

class TwoKeyGradient {
 public:
  // None when the gradient has more than two colour keys or more than two alpha keys.
  [[nodiscard]] static std::optional<TwoKeyGradient> Of(const engine::Gradient& gradient) {
    const auto& colors = gradient.colorKeys();
    const auto& alphas = gradient.alphaKeys();
    if (colors.size() > 2 || alphas.size() > 2) return std::nullopt;
    TwoKeyGradient g;
    // Without keys the colour is white and the alpha 1; one key holds everywhere, as two keys at
    // the same time do (t is always at or below the first, or at or above the second).
    const engine::GradientColorKey white{engine::Color(1, 1, 1, 1), 0.0f};
    const engine::GradientColorKey& c0 = colors.empty() ? white : colors.front();
    const engine::GradientColorKey& c1 = colors.empty() ? white : colors.back();
    const engine::GradientAlphaKey opaque{1.0f, 0.0f};
    const engine::GradientAlphaKey& a0 = alphas.empty() ? opaque : alphas.front();
    const engine::GradientAlphaKey& a1 = alphas.empty() ? opaque : alphas.back();
    g.color_ = {c0.time, c1.time, c1.time - c0.time};
    g.alpha_ = {a0.time, a1.time, a1.time - a0.time};
    g.first_ = {c0.color.r, c0.color.g, c0.color.b, a0.alpha};
    g.last_ = {c1.color.r, c1.color.g, c1.color.b, a1.alpha};
    g.rise_ = {c1.color.r - c0.color.r, c1.color.g - c0.color.g, c1.color.b - c0.color.b,
               a1.alpha - a0.alpha};
    g.unit_ = g.color_.t0 == 0 && g.color_.span == 1 && g.alpha_.t0 == 0 && g.alpha_.span == 1;
    return g;
  }

  // The colour and alpha keys sit at 0 and 1: the share of the way is t itself, exactly.
  [[nodiscard]] bool unit() const noexcept { return unit_; }

  // With unit(), the colour channels are the first key's everywhere (their alpha aside): both
  // keys hold the same finite channels, so the blend adds 0 x t, which leaves a channel as it is
  // (a -0 becoming 0, the same byte).
  [[nodiscard]] bool fixedColor() const noexcept {
    const auto same = [](float x, float y) {
      return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y) && std::isfinite(x);
    };
    return unit_ && same(first_.r, last_.r) && same(first_.g, last_.g) && same(first_.b, last_.b);
  }
  [[nodiscard]] const engine::Color& first() const noexcept { return first_; }

  // `kUnit`: unit() holds, so the divisions are left out.
  template <bool kUnit = false>
  [[nodiscard, gnu::always_inline]] engine::Color At(float time) const {
    const float t = Select(time > 0, Select(time < 1, time, 1.0f), 0.0f);  // NaN gives 0
    const float cs = kUnit ? t : (t - color_.t0) / color_.span;
    const float as = kUnit ? t : (t - alpha_.t0) / alpha_.span;
    const bool cLow = t <= color_.t0, cHigh = t >= color_.t1, cBlend = color_.span > 0;
    const bool aLow = t <= alpha_.t0, aHigh = t >= alpha_.t1, aBlend = alpha_.span > 0;
    const auto pick = [](bool low, bool high, bool blend, float first, float last, float blended) {
      return Select(low, first, Select(high, last, Select(blend, blended, last)));
    };
    return {pick(cLow, cHigh, cBlend, first_.r, last_.r, first_.r + rise_.r * cs),
            pick(cLow, cHigh, cBlend, first_.g, last_.g, first_.g + rise_.g * cs),
            pick(cLow, cHigh, cBlend, first_.b, last_.b, first_.b + rise_.b * cs),
            pick(aLow, aHigh, aBlend, first_.a, last_.a, first_.a + rise_.a * as)};
  }

  // At(time).a alone.
  template <bool kUnit = false>
  [[nodiscard, gnu::always_inline]] float AlphaAt(float time) const {
    const float t = Select(time > 0, Select(time < 1, time, 1.0f), 0.0f);
    const float as = kUnit ? t : (t - alpha_.t0) / alpha_.span;
    const float blended = first_.a + rise_.a * as;
    return Select(t <= alpha_.t0, first_.a,
                  Select(t >= alpha_.t1, last_.a, Select(alpha_.span > 0, blended, last_.a)));
  }

 private:
  struct Span {
    float t0 = 0, t1 = 0, span = 0;
  };
  Span color_, alpha_;
  bool unit_ = false;
  // The first and last key's channels (alpha from the alpha keys) and last minus first.
  engine::Color first_, last_, rise_;
};

class TwoKeyCurve {
 public:
  // None when the curve has more than two keys.
  [[nodiscard]] static std::optional<TwoKeyCurve> Of(const engine::AnimationCurve& curve) {
    const auto& keys = curve.keys();
    if (keys.size() > 2) return std::nullopt;
    TwoKeyCurve c;
    if (keys.empty()) return c;
    const engine::Keyframe& k0 = keys.front();
    const engine::Keyframe& k1 = keys.back();
    c.empty_ = false;
    c.t0_ = k0.time;
    c.t1_ = k1.time;
    c.v0_ = k0.value;
    c.v1_ = k1.value;
    c.out0_ = k0.outTangent;
    c.in1_ = k1.inTangent;
    c.d_ = k1.time - k0.time;
    c.hermite_ = c.d_ > 0 && std::isfinite(k0.outTangent) && std::isfinite(k1.inTangent);
    return c;
  }

  // The keys sit at 0 and 1: the share of the segment is the time itself, exactly.
  [[nodiscard]] bool unit() const noexcept { return t0_ == 0 && d_ == 1; }

  // `kUnit`: unit() holds, so the division is left out.
  template <bool kUnit = false>
  [[nodiscard, gnu::always_inline]] float At(float time) const {
    const float d = d_;
    const float s = kUnit ? time : (time - t0_) / d;
    const float between = engine::AnimationCurve::HermiteAt(s, d, v0_, out0_, v1_, in1_);
    const float keyed = Select(time <= t0_, v0_, Select(time >= t1_, v1_, Select(hermite_, between, v0_)));
    return Select(empty_, 0.0f, Select(time != time, std::numeric_limits<float>::quiet_NaN(), keyed));
  }

 private:
  bool empty_ = true;
  bool hermite_ = false;  // the segment blends (else it holds the first value)
  float t0_ = 0, t1_ = 0, v0_ = 0, v1_ = 0, out0_ = 0, in1_ = 0, d_ = 0;
};

}  // namespace effects
