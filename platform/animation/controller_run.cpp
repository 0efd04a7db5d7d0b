/*
 * Runs a controller on layer 0 of an animator, working directly on the animator's parameters,
 * states and layer. The constructor copies the controller's parameters and states over and turns
 * its transitions from names into rules of state indices. Step then either moves a blend under way
 * or fires the first rule that may, and returns true when it did neither. NextExitTime tells how
 * far the current state can play before another exit time is reached.
 */
#include "platform/animation/controller_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/loop/time.h"

namespace engine::detail {

ControllerRun::ControllerRun(Animator& animator, AssetRef<AnimatorController> controller)
    : animator_(animator), controller_(std::move(controller)) {
  const AnimatorController& c = *controller_;
  for (const std::string& problem : c.Problems())
    animator_.WarnOnce(fmt::format("controller:{}", problem),
                       fmt::format("controller '{}': {}", c.name, problem));
  // A parameter the animator already has keeps its own type and value; the controller's default is
  // not applied to it.
  for (const AnimatorParameter& p : c.parameters())
    if (!animator_.HasParameter(p.name)) animator_.parameters_.push_back(p);
  for (const AnimatorControllerState& s : c.states()) animator_.AddState(s.name, s.clip, 0);

  auto stateIndex = [&](const std::string& name) {
    return name.empty() ? -1 : animator_.FindState(Animator::StringToHash(name), 0);
  };
  // Two passes put the any-state rules in front, each group in the order added. Transitions A ->
  // B, any -> C, B -> A become rules for transitions 1, 0, 2, with anyStateRules_ at 1.
  for (bool anyState : {true, false})
    for (std::size_t i = 0; i < c.transitions().size(); ++i) {
      const AnimatorStateTransition& t = c.transitions()[i];
      if (t.from.empty() != anyState) continue;
      Rule rule{stateIndex(t.from), stateIndex(t.to), i};
      // A named source that was not found is also negative. Without this test its rule would pass
      // for an any-state one.
      if (rule.to >= 0 && (anyState || rule.from >= 0)) rules_.push_back(rule);
    }
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    const int from = rules_[i].from;
    if (from < 0) {
      ++anyStateRules_;
      continue;
    }
    if (static_cast<std::size_t>(from) >= rulesFrom_.size())
      rulesFrom_.resize(static_cast<std::size_t>(from) + 1);
    rulesFrom_[static_cast<std::size_t>(from)].push_back(i);
  }

  if (stateIndex(c.defaultState()) >= 0) animator_.SetDefaultState(c.defaultState(), 0);
}

const AnimatorStateTransition& ControllerRun::TransitionOf(const Rule& rule) const {
  return controller_.shared()->transitions()[rule.transition];
}

bool ControllerRun::MayFire(const Rule& rule) const {
  const Animator::Layer& layer = animator_.layers_[0];
  const AnimatorStateTransition& t = TransitionOf(rule);
  // A rule with a source needs that state to be current; an any-state rule is held back only from
  // re-entering its target.
  if (rule.from >= 0 ? rule.from != layer.current : rule.to == layer.current && !t.canTransitionToSelf)
    return false;
  if (t.exitTime && layer.current >= 0) {
    const auto& state = animator_.states_[static_cast<std::size_t>(layer.current)];
    if (layer.time / static_cast<double>(state.length) < static_cast<double>(*t.exitTime)) return false;
  }
  // Remembers for each condition where its parameter was found, and starts afresh when the number
  // of conditions differs.
  if (rule.parameterOf.size() != t.conditions.size()) rule.parameterOf.assign(t.conditions.size(), {});
  for (std::size_t k = 0; k < t.conditions.size(); ++k) {
    const AnimatorCondition& c = t.conditions[k];
    const AnimatorParameter* p = ParameterNamed(c.parameter, rule.parameterOf[k]);
    if (!p || !c.Holds(*p)) return false;
  }
  return true;
}

const AnimatorParameter* ControllerRun::ParameterNamed(const std::string& name, ParameterAt& at) const {
  // The animator's parameter names are unique and its parameters never go, move or change names,
  // so the one found once is the one a search would find from then on.
  const auto& parameters = animator_.parameters_;
  if (at.index >= 0) return &parameters[static_cast<std::size_t>(at.index)];
  // A failed search is repeated only once the number of parameters has changed, so a parameter
  // added later is still found.
  if (at.lookedFor && at.searched == parameters.size()) return nullptr;
  const auto p = std::find_if(parameters.begin(), parameters.end(),
                              [&](const AnimatorParameter& q) { return q.name == name; });
  at.lookedFor = true;
  at.searched = parameters.size();
  if (p == parameters.end()) return nullptr;
  at.index = static_cast<int>(p - parameters.begin());
  return &*p;
}

void ControllerRun::Fire(const Rule& rule) {
  animator_.Changed();
  const AnimatorStateTransition& t = TransitionOf(rule);
  // Only triggers are cleared, bools stay as set. A trigger left on could fire a transition again.
  for (const AnimatorCondition& c : t.conditions)
    for (AnimatorParameter& p : animator_.parameters_)
      if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.boolValue = false;
  // Written as a negation so that a negative or NaN duration also enters at once.
  if (!(t.duration > 0)) {
    animator_.Enter(rule.to, 0.0f, 0, true);
    return;
  }
  blend_ = Blend{rule.to, 0, t.duration};
  // The span begins below 0 so that it takes in the target's keys at 0.
  animator_.ApplyKeys(animator_.states_[static_cast<std::size_t>(rule.to)].clip, -1, 0);
}

void ControllerRun::FinishBlend() {
  const Blend blend = *blend_;
  blend_.reset();
  animator_.Changed();
  Animator::Layer& layer = animator_.layers_[0];
  const auto& state = animator_.states_[static_cast<std::size_t>(blend.target)];
  layer.current = blend.target;
  // Time played past the duration is kept: with a duration of 0.25 and steps of 0.1, the target
  // becomes current at 0.3.
  layer.time = blend.time;
  layer.last = AnimatorTransition{state.name, blend.duration, true, Time::frameCount()};
}

bool ControllerRun::Step(double step) {
  if (animator_.layers_.empty()) return true;
  if (blend_) {
    const double before = blend_->time;
    blend_->time = std::max(0.0, blend_->time + step);
    // Kept aside because blend_ may be gone or lead elsewhere once the keys have acted; the test
    // below finishes only a blend to the same target.
    const int target = blend_->target;
    animator_.ApplyKeys(animator_.states_[static_cast<std::size_t>(target)].clip, before, blend_->time);
    if (blend_ && blend_->target == target && blend_->time >= static_cast<double>(blend_->duration))
      FinishBlend();
    return false;
  }
  // Only the rules that can leave the current state, in the order of rules_: a rule from another
  // state never fires.
  const Rule* fires = nullptr;
  ForRulesLeaving(animator_.layers_[0].current, [&](const Rule& rule) {
    // The first match wins, and later rules are no longer tested.
    if (!fires && MayFire(rule)) fires = &rule;
  });
  if (!fires) return true;
  Fire(*fires);
  return false;
}

double ControllerRun::NextExitTime() const {
  double next = std::numeric_limits<double>::infinity();
  if (animator_.layers_.empty()) return next;  // a controller without states
  const Animator::Layer& layer = animator_.layers_[0];
  if (layer.current < 0) return next;
  const auto& state = animator_.states_[static_cast<std::size_t>(layer.current)];
  // The same quotient MayFire compares, so "reached" means the same here and there.
  const double now = layer.time / static_cast<double>(state.length);
  // Conditions are not looked at, and exit times already reached are left out: at 0.6, exit times
  // 0.5, 0.9 and 1.5 give 0.9.
  ForRulesLeaving(layer.current, [&](const Rule& rule) {
    const AnimatorStateTransition& t = TransitionOf(rule);
    if (t.exitTime && now < static_cast<double>(*t.exitTime))
      next = std::min(next, static_cast<double>(*t.exitTime));
  });
  return next;
}

}  // namespace engine::detail
