/*
 * Turns button presses into cross-fades of the animator in two stages. Pressing a new button
 * records the wanted mode and sets transitionPending; the repeating CheckTransition later asks
 * SwitchFor how to get from previousMode to mode and updates previousMode once the step is made.
 * Pressing the same mode button again skips this and fades at once. currentButtonName holds the
 * last button's name, and that button's label must be reset before the name is replaced. Start
 * must run first, as it fills animator, petName and modeButtons.
 */
#include "tasks/presentation/animation_switcher.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/ui/text.h"
#include "tasks/presentation/caption_cycler.h"
#include "tasks/presentation/presentation_names.h"
#include "tasks/presentation/switch_table.h"

namespace tasks {

using engine::GameObject;
using engine::Debug::Log;

namespace {

// The button names in the order of modeButtons.
constexpr std::array<std::string_view, 5> kButtonNames{
    SwitcherButtonName1, SwitcherButtonName3, SwitcherButtonName0, SwitcherButtonName2, SwitcherButtonName5};

// The text label in the button's children (a missing one ends the message).
engine::Text& LabelOf(const GameObject& button) { return *button.GetComponentInChildren<engine::Text>(); }

}  // namespace

// Mode 0 counts as already selected, so a first press of its button takes the immediate fade.
AnimationSwitcher::AnimationSwitcher() : currentButtonName(SwitcherButtonName0) {}

const engine::MethodTable& AnimationSwitcher::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<AnimationSwitcher>()
          .Add(std::string(SwitcherCheckMethodName), &AnimationSwitcher::CheckTransition)
          .Add("SelectMode0", &AnimationSwitcher::SelectMode0)
          .Add("SelectMode1", &AnimationSwitcher::SelectMode1)
          .Add("SelectMode2", &AnimationSwitcher::SelectMode2)
          .Add("SelectMode3", &AnimationSwitcher::SelectMode3)
          .Add("SelectMode5", &AnimationSwitcher::SelectMode5)
          .Add("CycleSpeed", &AnimationSwitcher::CycleSpeed)
          .Add("NextMode", &AnimationSwitcher::NextMode);
  return table;
}

void AnimationSwitcher::Start() {
  for (std::size_t i = 0; i < kButtonNames.size(); ++i) modeButtons[i] = GameObject::Find(kButtonNames[i]);
  animator = GetComponent<engine::Animator>();
  petName = animator->gameObject().name;
  Log(fmt::format("{}{}", PetNamePrintPrefix, petName));
  InvokeRepeating(SwitcherCheckMethodName, kCheckSeconds, kCheckSeconds);
}

void AnimationSwitcher::SelectMode0() { SelectMode(0, SwitcherButtonName0); }
void AnimationSwitcher::SelectMode1() { SelectMode(1, SwitcherButtonName1); }
void AnimationSwitcher::SelectMode2() { SelectMode(2, SwitcherButtonName2); }
void AnimationSwitcher::SelectMode3() { SelectMode(3, SwitcherButtonName3); }
void AnimationSwitcher::SelectMode5() { SelectMode(5, SwitcherButtonName5); }

void AnimationSwitcher::SelectMode(int requested, std::string_view buttonName) {
  if (currentButtonName != buttonName) {
    mode = requested;
    transitionPending = true;
    // Must run while currentButtonName still names the old button; after the assignment below it
    // would reset the label of the button just pressed.
    RefreshLabel();
  } else {
    const auto index = static_cast<std::size_t>(
        std::find(kButtonNames.begin(), kButtonNames.end(), buttonName) - kButtonNames.begin());
    // The label's current caption is the state suffix, so cycling the captions chooses the state
    // this fade goes to.
    animator->CrossFade(petName + LabelOf(*modeButtons[index]).text, kSameButtonFadeSeconds);
  }
  // The descending flag goes with the level, so the next speed press starts again at 1.
  speedDescending = false;
  SetSpeed(0);
  currentButtonName = std::string(buttonName);
}

void AnimationSwitcher::RefreshLabel() {
  const engine::Ref<GameObject> button = GameObject::Find(currentButtonName);
  if (!button) return;
  engine::Text& label = LabelOf(*button);
  label.text = currentButtonName;
  Log(fmt::format("{}{}", LabelPrintPrefix, label.text));
  button->GetComponentInChildren<CaptionCycler>()->position = 0;
}

void AnimationSwitcher::SetSpeed(int level) {
  speedLevel = level;
  animator->SetFloat(SpeedParam, static_cast<float>(level));
}

void AnimationSwitcher::CycleSpeed() {
  const int level = speedLevel;
  if (level >= kTopSpeedLevel || speedDescending) {
    speedDescending = true;
    SetSpeed(level - 1);
    // From 5 the presses give 4, 3, 2, 1; reaching 1 clears the flag, so the next press climbs to
    // 2.
    if (speedLevel == 1) speedDescending = false;
  } else {
    SetSpeed(level + 1);
  }
  // Further presses within the speed mode change only the parameter, without requesting another
  // transition.
  if (mode != kSpeedMode) {
    transitionPending = true;
    RefreshLabel();
  }
  mode = kSpeedMode;
  currentButtonName = std::string(MoveStateSuffix);
}

void AnimationSwitcher::NextMode() {
  transitionPending = true;
  mode += 1;
  // The next check looks the step up as one from mode 0, whatever mode was last reached.
  previousMode = 0;
}

void AnimationSwitcher::CheckTransition() {
  if (!transitionPending) return;
  Log(SwitcherCheckMessage);
  // Cleared before the lookup, so that of the four outcomes only Wait leaves the request standing
  // for the next check.
  transitionPending = false;
  stateInfo = animator->GetCurrentAnimatorStateInfo(layerIndex);
  // The whole part of normalizedTime counts completed plays: 2.0 means twice through.
  if (stateInfo.normalizedTime >= 2.0f)
    Log(fmt::format("{}: normalised state time {}", gameObject().name, stateInfo.normalizedTime));

  const SwitchStep step = SwitchFor(previousMode, mode, stateInfo.normalizedTime);
  switch (step.kind) {
    case SwitchStep::Kind::Wait: transitionPending = true; return;
    case SwitchStep::Kind::None: return;
    case SwitchStep::Kind::Settle: previousMode = mode; return;
    case SwitchStep::Kind::Fade: {
      const std::string state = petName + std::string(step.suffix);
      if (previousMode == 2 && mode == 0) Log(state);
      animator->CrossFade(state, crossFadeTime);
      previousMode = mode;
      return;
    }
  }
}

}  // namespace tasks
