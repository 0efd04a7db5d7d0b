#pragma once
// An animator controller: the asset a scene builder makes once and gives to animators. It holds
// the parameters, the states of layer 0 (each with its clip) and the transitions between them.
//
//   auto panel = AssetRef<AnimatorController>::Make("Panel");
//   panel->AddParameter("Open", AnimatorParameterType::Bool, 1);
//   panel->AddState("Shown", shownClip);                       // the first state is the default
//   panel->AddState("Hidden", hiddenClip);
//   panel->AddTransition("Shown", "Hidden", 0.25f).When(AnimatorConditionMode::IfNot, "Open");
//   panel->AddTransition("Hidden", "Shown", 0.25f).When(AnimatorConditionMode::If, "Open");
//   animator.SetController(panel);
//
// How an animator runs it, once per frame after its time advanced (see animator.h):
// - With no transition under way, the any-state transitions are tried first, then the current
//   state's own, each list in the order added; the first that may fire starts. A transition may
//   fire when all its conditions hold and, when it has an exit time, the current state's
//   normalized time has reached it. An any-state transition does not re-enter the current state
//   unless it allows it. A transition consumes the triggers its conditions test.
// - A transition of duration 0 enters its target at once. A longer one blends: the target's clip
//   plays (its keys act) from the start of the blend, the source stays the current state until
//   the duration has passed, and then the target becomes current with the time it has played.
// - Play and CrossFade still jump at once and end a blend under way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/render/asset.h"
#include "platform/render/asset_ref.h"

namespace engine {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or a trigger; Greater / Less an int or a float; Equals / NotEqual an int.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;

  [[nodiscard]] bool Holds(const AnimatorParameter& value) const noexcept;
  // Whether the mode can test a parameter of that type.
  [[nodiscard]] bool Fits(AnimatorParameterType type) const noexcept;
};

struct AnimatorStateTransition {
  std::string from;  // empty: any state
  std::string to;
  float duration = 0;             // seconds of blend
  std::optional<float> exitTime;  // normalized time of the source state
  bool canTransitionToSelf = false;
  std::vector<AnimatorCondition> conditions;

  AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0);
  AnimatorStateTransition& ExitAt(float normalizedTime);
  AnimatorStateTransition& ToSelf();
};

struct AnimatorControllerState {
  std::string name;
  AssetRef<AnimationClip> clip;
};

class AnimatorController final : public Asset {
 public:
  ENGINE_ASSET(AnimatorController)
  using Asset::Asset;

  // The int default is truncated; bools and triggers are set when it is non-zero.
  void AddParameter(std::string parameterName, AnimatorParameterType type, float defaultValue = 0);
  // A state and its clip (a clip that is none is a warning and gives the state a 1 s clip).
  void AddState(std::string stateName, AssetRef<AnimationClip> clip);
  // A state with a clip of its own that has no keys.
  void AddState(std::string stateName, float lengthSeconds, bool loop = false);
  void SetDefaultState(std::string_view stateName);

  // The returned reference stays valid until the next transition is added.
  AnimatorStateTransition& AddTransition(std::string from, std::string to, float duration = 0);
  AnimatorStateTransition& AddAnyStateTransition(std::string to, float duration = 0);

  [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const noexcept { return parameters_; }
  [[nodiscard]] const std::vector<AnimatorControllerState>& states() const noexcept { return states_; }
  [[nodiscard]] const std::vector<AnimatorStateTransition>& transitions() const noexcept {
    return transitions_;
  }
  [[nodiscard]] const std::string& defaultState() const noexcept { return defaultState_; }

  // Problems a builder should hear of (unknown states or parameters, conditions that cannot test
  // their parameter's type), one text each; an animator logs them when it takes the controller.
  [[nodiscard]] std::vector<std::string> Problems() const;

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorControllerState> states_;
  std::vector<AnimatorStateTransition> transitions_;
  std::string defaultState_;
};

}  // namespace engine
