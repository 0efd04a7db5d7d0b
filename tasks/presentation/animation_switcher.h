#pragma once
// AnimationSwitcher: cross-fades the dog model's animator between the states of six modes and
// raises or lowers its speed parameter.
//
// A mode button (SelectMode0/1/2/3/5) requests its mode: pressing another button than the last
// one sets the requested mode, marks a transition pending and resets the label of the button being
// left; pressing the same button again cross-fades at once (in 0.5 s) to the dog's name plus the
// caption that button's label shows. Every press resets the speed. The speed button (mode 4,
// CycleSpeed) steps the speed level 1, 2, 3, 4, 5, 4, 3, 2, 1, 2, ...
//
// Every 2 s CheckTransition carries a pending transition out (see switch_table.h), so a fade lags
// a press by up to 2 s. From idle the switch waits until the current clip has played through
// twice; the press stays pending until then.

#include <array>
#include <string>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace tasks {

class AnimationSwitcher : public engine::Script {
 public:
  ENGINE_COMPONENT(AnimationSwitcher)

  static constexpr float kSameButtonFadeSeconds = 0.5f;
  static constexpr float kCheckSeconds = 2.0f;
  static constexpr int kSpeedMode = 4;
  static constexpr int kTopSpeedLevel = 5;

  engine::Ref<engine::Animator> animator;  // the own animator, taken at start
  std::string petName;                     // the animator's object name
  int speedLevel = 0;
  int mode = 0;          // the requested mode
  int previousMode = 0;  // the mode of the last transition made
  bool transitionPending = false;
  std::string currentButtonName;
  // The button objects of modes 1, 3, 0, 2 and 5, found by name at start; each carries a text
  // label and a CaptionCycler in its children.
  std::array<engine::Ref<engine::GameObject>, 5> modeButtons{};
  engine::AnimatorStateInfo stateInfo{};
  float crossFadeTime = 0.25f;
  int layerIndex = 0;
  bool speedDescending = false;

  AnimationSwitcher();

  void SelectMode0();
  void SelectMode1();
  void SelectMode2();
  void SelectMode3();
  void SelectMode5();
  void CycleSpeed();
  void NextMode();
  void CheckTransition();
  // Resets the label of the button named currentButtonName (the one being left) to its name and
  // its caption cycler to the first caption; nothing when no such object exists (mode 4's name).
  void RefreshLabel();

  void Start() override;

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }

 private:
  void SelectMode(int requested, std::string_view buttonName);
  void SetSpeed(int level);
};

}  // namespace tasks
