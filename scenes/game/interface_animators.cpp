/*
 * Builds two-state animator controllers in code and fits them to interface objects. The slide,
 * fade, ready switch and curtain functions add the canvas group their clips act on and make one
 * clip for each state. TwoWay then ties the two states to a single bool, and Run installs the
 * result and sets that bool. Clips and controllers are made afresh on each call, so two objects
 * never share one. AddShade stands apart: it sizes a rect and adds an image, with no animator.
 */
#include "scenes/game/interface_animators.h"

#include <string>

#include "game/controller/controller_names.h"
#include "platform/animation/animator_controller.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace scenes {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AssetRef;

namespace {

constexpr std::string_view kShownState = "Shown";
constexpr std::string_view kHiddenState = "Hidden";
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideBlendSeconds = 0.1f;
constexpr std::string_view kReadyState = "Ready";
constexpr std::string_view kWaitingState = "Waiting";
constexpr float kCurtainSeconds = 0.5f;
constexpr float kCurtainBlendSeconds = 0.25f;

// Reuses a component the object already has, so a helper can run on a prepared object without
// giving it a second one.
template <class T>
T& Ensure(engine::GameObject& object) {
  engine::Ref<T> found = object.GetComponent<T>();
  return found ? *found : object.AddComponent<T>();
}

// Two states, `on` while `boolName` holds and `off` while it does not.
AssetRef<AnimatorController> TwoWay(std::string name, std::string_view boolName, bool startsOn,
                                    std::string_view on, AssetRef<AnimationClip> onClip, std::string_view off,
                                    AssetRef<AnimationClip> offClip, float blendSeconds) {
  auto controller = AssetRef<AnimatorController>::Make(std::move(name));
  controller->AddParameter(std::string(boolName), engine::AnimatorParameterType::Bool,
                           startsOn ? 1.0f : 0.0f);
  controller->AddState(std::string(on), std::move(onClip));
  controller->AddState(std::string(off), std::move(offClip));
  // The default state agrees with the bool's default, so no transition is due at the start. With
  // startsOn false the bool is 0 and the controller begins in `off`, whose one way out needs the
  // bool to be true.
  controller->SetDefaultState(startsOn ? on : off);
  controller->AddTransition(std::string(on), std::string(off), blendSeconds)
      .When(AnimatorConditionMode::IfNot, std::string(boolName));
  controller->AddTransition(std::string(off), std::string(on), blendSeconds)
      .When(AnimatorConditionMode::If, std::string(boolName));
  return controller;
}

// Expects `value` to equal the startsOn given to TwoWay; otherwise the animator would begin by
// blending into the other state. The controller goes in before SetBool because it is what declares
// the bool.
engine::Animator& Run(engine::GameObject& object, const AssetRef<AnimatorController>& controller,
                      std::string_view boolName, bool value) {
  auto& animator = Ensure<engine::Animator>(object);
  animator.SetController(controller);
  animator.SetBool(boolName, value);  // also when the animator had the bool before
  return animator;
}

// Shows `object` while `boolName` is true and hides it while it is false; `moves` sends it a
// screen's height down once hidden.
engine::Animator& ShowHide(engine::GameObject& object, std::string_view boolName, bool shown, bool moves) {
  // The resting position is read once, here, so place the object before calling this. The "In"
  // clip writes that position back, and a later change to the rect would not reach the clip.
  const engine::Vector2 home = Ensure<engine::RectTransform>(object).anchoredPosition();
  Ensure<engine::CanvasGroup>(object);
  auto in = AssetRef<AnimationClip>::Make(object.name + "In", kSlideSeconds);
  // All three keys sit at time 0, so an object coming back is placed, opaque and usable from the
  // clip's first moment.
  in->SetAnchoredPosition(0, home).SetAlpha(0, 1).SetInteractable(0, true);
  auto out = AssetRef<AnimationClip>::Make(object.name + "Out", kSlideSeconds);
  // Interaction ends at time 0 but the alpha key waits for the end of the clip, so an object that
  // is still fading takes no input.
  out->SetInteractable(0, false).SetAlpha(kSlideSeconds, 0);
  if (moves) {
    // The height is taken when the controller is built. On a screen 1080 high, a home of (0, 100)
    // gives an end position of (0, -980).
    const engine::Vector2 away{0.0f, -static_cast<float>(engine::Screen::height())};
    out->SetAnchoredPosition(kSlideSeconds, home + away);
  }
  return Run(object,
             TwoWay(object.name + (moves ? "Slide" : "Fade"), boolName, shown, kShownState, std::move(in),
                    kHiddenState, std::move(out), kSlideBlendSeconds),
             boolName, shown);
}

}  // namespace

engine::Animator& AddSlide(engine::GameObject& object, std::string_view boolName, bool shown) {
  return ShowHide(object, boolName, shown, true);
}

engine::Animator& AddFade(engine::GameObject& object, std::string_view boolName, bool shown) {
  return ShowHide(object, boolName, shown, false);
}

engine::Animator& AddReadySwitch(engine::GameObject& object, std::string_view boolName) {
  Ensure<engine::CanvasGroup>(object);
  auto ready = AssetRef<AnimationClip>::Make(object.name + "Ready", kSlideSeconds);
  ready->SetInteractable(0, true);
  auto waiting = AssetRef<AnimationClip>::Make(object.name + "Waiting", kSlideSeconds);
  waiting->SetInteractable(0, false);
  // A blend of 0 makes the switch immediate, and the false start makes the waiting state the
  // default, so the control takes no input until the bool is set.
  return Run(object,
             TwoWay(object.name + "Switch", boolName, false, kReadyState, std::move(ready), kWaitingState,
                    std::move(waiting), 0.0f),
             boolName, false);
}

engine::Image& AddShade(engine::GameObject& object, float topMargin) {
  auto& rect = Ensure<engine::RectTransform>(object);
  // With the pivot at the lower left corner, the size extends up and to the right from the rect's
  // position. On a 1920 by 1080 screen a topMargin of 100 gives 1920 by 980, leaving the top 100
  // pixels free. The size is computed once and does not follow a later change of resolution.
  rect.pivot = engine::Vector2::zero;
  rect.sizeDelta = {static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height()) - topMargin};
  return Ensure<engine::Image>(object);
}

engine::Animator& AddLoadingCurtain(engine::GameObject& object) {
  Ensure<engine::CanvasGroup>(object);
  auto covering = AssetRef<AnimationClip>::Make("CurtainDown", kCurtainSeconds);
  covering->SetAlpha(0, 1);
  auto lifted = AssetRef<AnimationClip>::Make("CurtainUp", kCurtainSeconds);
  lifted->SetAlpha(kCurtainSeconds, 0);
  // The bool means open, so the lifted clip is the `on` state and the covering clip the `off`
  // state. Swapping them would leave the view covered once loading is done.
  return Run(object,
             TwoWay("LoadingCurtain", game::LoadingScreenOpenBool, false, game::LoadingStateB,
                    std::move(lifted), game::LoadingStateA, std::move(covering), kCurtainBlendSeconds),
             game::LoadingScreenOpenBool, false);
}

}  // namespace scenes
