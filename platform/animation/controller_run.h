#pragma once
// Engine side of an animator that runs an AnimatorController: the controller's transitions
// resolved to the animator's states, and the blend under way. Only the Animator uses this.

#include <optional>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"

namespace engine::detail {

struct ControllerRun {
  // Adds the controller's parameters and states to the animator and enters its default state.
  ControllerRun(Animator& animator, AssetRef<AnimatorController> controller);

  // After layer 0 advanced by `step` seconds: moves a blend on, or starts the first transition
  // that may fire. Tells whether the run rests: no blend was under way and none started.
  bool Step(double step);
  // The normalized time of layer 0 at which the first exit time not yet reached is: infinity
  // when no transition that can leave the current state waits for one.
  [[nodiscard]] double NextExitTime() const;
  void EndBlend() noexcept { blend_.reset(); }
  [[nodiscard]] bool blending() const noexcept { return blend_.has_value(); }

 private:
  // Where a condition's parameter is among the animator's (see ParameterNamed).
  struct ParameterAt {
    int index = -1;            // once found: the animator's parameters never go, move or change names
    std::size_t searched = 0;  // while not found: how many parameters the last search saw
    bool lookedFor = false;
  };
  struct Rule {
    int from = -1;  // the animator's state index; -1 for any state
    int to = -1;
    std::size_t transition = 0;                      // index into the controller's transitions
    mutable std::vector<ParameterAt> parameterOf{};  // per condition
  };
  struct Blend {
    int target = -1;
    double time = 0;  // seconds the target has played
    float duration = 0;
  };

  [[nodiscard]] const AnimatorStateTransition& TransitionOf(const Rule& rule) const;
  // Calls `visit` on each rule that can leave state `current`, in the order they are tried: the
  // any-state rules, then the state's own.
  template <class Visit>
  void ForRulesLeaving(int current, Visit&& visit) const {
    for (std::size_t i = 0; i < anyStateRules_; ++i) visit(rules_[i]);
    if (current < 0 || static_cast<std::size_t>(current) >= rulesFrom_.size()) return;
    for (const std::size_t i : rulesFrom_[static_cast<std::size_t>(current)]) visit(rules_[i]);
  }
  [[nodiscard]] bool MayFire(const Rule& rule) const;
  // The animator's parameter called `name`, or null. It is looked for only until found, and
  // again only after parameters were added.
  [[nodiscard]] const AnimatorParameter* ParameterNamed(const std::string& name, ParameterAt& at) const;
  void Fire(const Rule& rule);
  void FinishBlend();

  Animator& animator_;
  AssetRef<AnimatorController> controller_;
  std::vector<Rule> rules_;                          // any-state rules first, each group in the order added
  std::size_t anyStateRules_ = 0;                    // how many rules_ start from any state
  std::vector<std::vector<std::size_t>> rulesFrom_;  // by state index: its own rules' indices
  std::optional<Blend> blend_;
};

}  // namespace engine::detail
