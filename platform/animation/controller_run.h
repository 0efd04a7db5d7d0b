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
  // that may fire.
  void Step(double step);
  void EndBlend() noexcept { blend_.reset(); }
  [[nodiscard]] bool blending() const noexcept { return blend_.has_value(); }

 private:
  struct Rule {
    int from = -1;  // the animator's state index; -1 for any state
    int to = -1;
    std::size_t transition = 0;  // index into the controller's transitions
    // Where each condition's parameter was found last, -1 for not found (see ParameterNamed).
    mutable std::vector<int> parameterOf{};
  };
  struct Blend {
    int target = -1;
    double time = 0;  // seconds the target has played
    float duration = 0;
  };

  [[nodiscard]] const AnimatorStateTransition& TransitionOf(const Rule& rule) const;
  [[nodiscard]] bool MayFire(const Rule& rule) const;
  // The animator's parameter called `name`, or null; `lastFound` is the index it had last time
  // and is updated.
  [[nodiscard]] const AnimatorParameter* ParameterNamed(const std::string& name, int& lastFound) const;
  void Fire(const Rule& rule);
  void FinishBlend();

  Animator& animator_;
  AssetRef<AnimatorController> controller_;
  std::vector<Rule> rules_;  // any-state rules first, each group in the order added
  std::optional<Blend> blend_;
};

}  // namespace engine::detail
