/*
 * Runs colour cross-fades. A running fade lives in two places: its data in the graphic's `fade_`,
 * and a raw pointer to the graphic in one shared list. CrossFadeColor fills both, StepCrossFades
 * walks the list to advance each fade, and StopCrossFade empties both together. The two must
 * change as a pair, because only listed graphics are stepped.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// Graphics with a running cross-fade; a graphic leaves it when the fade ends, on disable and when
// it is destroyed.
std::vector<Graphic*>& Fading() {
  static std::vector<Graphic*> list;
  return list;
}

void Forget(Graphic* graphic) noexcept {
  auto& list = Fading();
  list.erase(std::remove(list.begin(), list.end(), graphic), list.end());
}

}  // namespace

// The list does not own its graphics, so a pointer left behind here would dangle at the next step.
Graphic::~Graphic() { Forget(this); }

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  CrossFadeColor(target, duration, ignoreTimeScale, useAlpha, true);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
  if (!useRGB && !useAlpha) return;
  // Taking the graphic off the list first means the push_back below cannot enter it twice.
  StopCrossFade();
  CrossFade fade{color, target, duration, 0.0, ignoreTimeScale, useRGB, useAlpha};
  // Only a graphic whose OnEnable has run is sure to get OnDisable before it goes, so only such a
  // graphic may wait in the list.
  if (!(duration > 0.0f) || !isActiveAndEnabled() || !life().enableDelivered) {
    // Also reached with a NaN duration, because the test negates `duration > 0`.
    color = Blend(fade, 1.0f);
    return;
  }
  fade_ = fade;
  Fading().push_back(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color target = color;
  target.a = alpha;
  // The copied red, green and blue only fill the struct; with useRGB false they are not blended.
  CrossFadeColor(target, duration, ignoreTimeScale, true, false);
}

std::optional<Color> Graphic::crossFadeTarget() const {
  if (!fade_) return std::nullopt;
  return Blend(*fade_, 1.0f);
}

std::optional<Color> Graphic::crossFadeStart() const {
  if (!fade_) return std::nullopt;
  return fade_->start;
}

Ref<RectTransform> Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::OnDisable() { StopCrossFade(); }

void Graphic::StepCrossFade(float deltaTime, float unscaledDeltaTime) {
  if (!fade_) return;
  fade_->elapsed += static_cast<double>(fade_->ignoreTimeScale ? unscaledDeltaTime : deltaTime);
  if (fade_->elapsed >= static_cast<double>(fade_->duration)) {
    // The colour must be set before StopCrossFade, which resets the `fade_` that Blend reads.
    color = Blend(*fade_, 1.0f);
    StopCrossFade();
    return;
  }
  // With a duration of 2 and 0.5 seconds elapsed, t is 0.25.
  color = Blend(*fade_, static_cast<float>(fade_->elapsed / static_cast<double>(fade_->duration)));
}

Color Graphic::Blend(const CrossFade& fade, float t) {
  const Color mixed = Color::Lerp(fade.start, fade.target, t);
  // Unused channels come from the fade's start, not from the present `color`, so a write to them
  // during a fade lasts only until the next step.
  Color out = fade.start;
  if (fade.useRGB) out.r = mixed.r, out.g = mixed.g, out.b = mixed.b;
  if (fade.useAlpha) out.a = mixed.a;
  // Copying the target avoids any rounding left by the interpolation.
  if (t >= 1.0f) {
    if (fade.useRGB) out.r = fade.target.r, out.g = fade.target.g, out.b = fade.target.b;
    if (fade.useAlpha) out.a = fade.target.a;
  }
  return out;
}

void Graphic::StopCrossFade() noexcept {
  if (!fade_) return;
  fade_.reset();
  Forget(this);
}

namespace detail {

void StepCrossFades(float deltaTime, float unscaledDeltaTime) {
  const std::vector<Graphic*> fading = Fading();  // a finished fade leaves the list
  // Raw pointers suffice for this walk: a step only blends and stops, running no handler that
  // could destroy a graphic.
  for (Graphic* g : fading) g->StepCrossFade(deltaTime, unscaledDeltaTime);
}

const std::vector<Graphic*>& CrossFadingGraphics() noexcept { return Fading(); }

void ResetCrossFadesForTests() noexcept { Fading().clear(); }

}  // namespace detail
}  // namespace engine
