#pragma once
// Graphic: the base of every drawn user-interface element (Text, Image). It has a colour, and it
// is what the event system hits: an enabled Graphic with raycastTarget on an active object with a
// RectTransform (see ui_raycast.h).
//
// Cross-fades tween `color` over time; the ui.crossfades service (InstallUi) advances them once
// per frame after Update, by Time::deltaTime (or the unscaled frame time with ignoreTimeScale),
// linearly from the colour at the call to the target, reaching the target exactly once the
// duration has passed. A new cross-fade replaces a running one and starts from the current colour.
// A duration of 0 (or less, or NaN), or a graphic that is not enabled on an active object, sets
// the target at once. Disabling the graphic stops its cross-fade where it is.

#include <optional>
#include <vector>

#include "platform/math/color.h"
#include "platform/object/component.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  ENGINE_COMPONENT(Graphic)

  Graphic() = default;
  ~Graphic() override;

  Color color = Color::white;
  bool raycastTarget = true;

  // Red, green and blue toward the target's (and alpha too with useAlpha) over `duration` seconds.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  // Same, choosing the channels: nothing happens when neither is used.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
  // Alpha only.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  [[nodiscard]] bool isCrossFading() const noexcept { return fade_.has_value(); }
  // The colour a running cross-fade ends at, and the one it started from; none while none runs.
  [[nodiscard]] std::optional<Color> crossFadeTarget() const;
  [[nodiscard]] std::optional<Color> crossFadeStart() const;

  [[nodiscard]] Ref<RectTransform> rectTransform() const;

  // Stops a running cross-fade. A subclass overriding OnDisable must call this one.
  void OnDisable() override;

  // One frame of a running cross-fade, in seconds (the ui.crossfades service calls this).
  void StepCrossFade(float deltaTime, float unscaledDeltaTime);

 private:
  struct CrossFade {
    Color start;
    Color target;
    float duration = 0.0f;
    double elapsed = 0.0;
    bool ignoreTimeScale = false;
    bool useRGB = true;
    bool useAlpha = true;
  };
  [[nodiscard]] static Color Blend(const CrossFade& fade, float t);
  void StopCrossFade() noexcept;

  std::optional<CrossFade> fade_;
};

namespace detail {
// Advances every running cross-fade by one frame.
void StepCrossFades(float deltaTime, float unscaledDeltaTime);
// The graphics with a running cross-fade, in the order their fades began.
[[nodiscard]] const std::vector<Graphic*>& CrossFadingGraphics() noexcept;
void ResetCrossFadesForTests() noexcept;
}  // namespace detail

}  // namespace engine
