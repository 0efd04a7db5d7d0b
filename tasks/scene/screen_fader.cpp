/*
 * StartFade only sets the state of a fade; Update reads the mouse, advances the progress and
 * colours the graphic.
 */
#include "tasks/scene/screen_fader.h"

#include "platform/input/input.h"
#include "platform/loop/time.h"
#include "platform/math/color.h"

namespace tasks {

using engine::Color;

namespace {

constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void ScreenFader::Awake() { instance = *this; }

void ScreenFader::StartFade(bool toBlackScreen, float seconds) {
  toBlack = toBlackScreen;
  fading = true;
  duration = seconds;
  progress = toBlack ? 0.0f : 1.0f;
}

void ScreenFader::Update() {
  if (engine::Input::GetMouseButtonDown(0)) StartFade(false, kClickFadeFromBlackSeconds);
  if (engine::Input::GetMouseButtonDown(1)) StartFade(true, kClickFadeToBlackSeconds);
  if (!fading) return;
  // A 5 s fade with a 0.1 s frame steps by 0.02; a duration of zero takes the whole way at once
  // instead of dividing by it.
  const float step = duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
  progress += toBlack ? step : -step;
  if (toBlack ? progress >= 1.0f : progress <= 0.0f) {
    progress = toBlack ? 1.0f : 0.0f;
    fading = false;
  }
  // Also reached in the frame that ends the fade, so the end colour is set before later frames
  // return early.
  fadeGraphic->color = Color::Lerp(kClear, kBlack, progress);
}

}  // namespace tasks
