/*
 * Fills an animator controller with parameters, states and transitions, and tests a condition
 * against a parameter's value. Transitions and conditions refer to states and parameters by name,
 * and adding them looks nothing up, so they may come before what they name. Problems checks those
 * names afterwards over the whole controller and changes nothing. It judges types through Fits, as
 * Holds does, so a condition reported as unfit for its parameter's type does not hold on a value
 * of that type either.
 */
#include "platform/animation/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/runtime/log.h"

namespace engine {

bool AnimatorCondition::Fits(AnimatorParameterType type) const noexcept {
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual: return type == AnimatorParameterType::Int;
  }
  return false;
}

bool AnimatorCondition::Holds(const AnimatorParameter& value) const noexcept {
  // A mismatch of type is false for every mode, the negative ones too: NotEqual on a float
  // parameter does not hold, whatever the numbers.
  if (!Fits(value.type)) return false;
  const float number =
      value.type == AnimatorParameterType::Int ? static_cast<float>(value.intValue) : value.floatValue;
  switch (mode) {
    case AnimatorConditionMode::If: return value.boolValue;
    case AnimatorConditionMode::IfNot: return !value.boolValue;
    // Both bounds are strict: an int of 3 against a threshold of 3 is neither Greater nor Less.
    case AnimatorConditionMode::Greater: return number > threshold;
    case AnimatorConditionMode::Less: return number < threshold;
    // The threshold loses its fraction toward zero before the comparison, so 2.9 equals an int of
    // 2.
    case AnimatorConditionMode::Equals: return value.intValue == static_cast<int>(threshold);
    case AnimatorConditionMode::NotEqual: return value.intValue != static_cast<int>(threshold);
  }
  return false;
}

AnimatorStateTransition& AnimatorStateTransition::When(AnimatorConditionMode mode, std::string parameter,
                                                       float threshold) {
  conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
  return *this;
}

AnimatorStateTransition& AnimatorStateTransition::ExitAt(float normalizedTime) {
  // MayFire compares this with the state's time divided by its length: 0.5 in a state of 4 s is
  // reached at 2 s.
  exitTime = normalizedTime;
  return *this;
}

AnimatorStateTransition& AnimatorStateTransition::ToSelf() {
  // Matters to any-state transitions alone; one that names its source may lead back to it without
  // this.
  canTransitionToSelf = true;
  return *this;
}

void AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type,
                                      float defaultValue) {
  AnimatorParameter p;
  p.nameHash = Animator::StringToHash(parameterName);
  p.name = std::move(parameterName);
  p.type = type;
  p.floatValue = type == AnimatorParameterType::Float ? defaultValue : 0.0f;
  p.intValue = type == AnimatorParameterType::Int ? static_cast<int>(defaultValue) : 0;
  p.boolValue =
      (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) && defaultValue != 0;
  parameters_.push_back(std::move(p));
}

void AnimatorController::AddState(std::string stateName, AssetRef<AnimationClip> clip) {
  if (!clip) {
    Debug::LogWarning(
        fmt::format("Animator controller '{}': state '{}' has no clip; using 1 s", name, stateName));
    clip = AssetRef<AnimationClip>::Make(stateName);
  }
  // The name is copied here, before the next line moves it. A default already set through
  // SetDefaultState is not empty and so is kept.
  if (defaultState_.empty()) defaultState_ = stateName;
  states_.push_back(AnimatorControllerState{std::move(stateName), std::move(clip)});
}

void AnimatorController::AddState(std::string stateName, float lengthSeconds, bool loop) {
  // Made in a statement of its own because it reads stateName, which the call below moves from.
  AssetRef<AnimationClip> clip = AssetRef<AnimationClip>::Make(stateName, lengthSeconds, loop);
  AddState(std::move(stateName), std::move(clip));
}

void AnimatorController::SetDefaultState(std::string_view stateName) {
  defaultState_ = std::string(stateName);
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to, float duration) {
  AnimatorStateTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.duration = duration;
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to, float duration) {
  // The empty source is what marks any state; AddTransition with an empty from makes the same
  // thing.
  return AddTransition({}, std::move(to), duration);
}

std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> problems;
  auto hasState = [&](const std::string& state) {
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s.name == state; });
  };
  if (!defaultState_.empty() && !hasState(defaultState_))
    problems.push_back(fmt::format("default state '{}' does not exist", defaultState_));
  for (const AnimatorStateTransition& t : transitions_) {
    const std::string label =
        fmt::format("transition '{}' -> '{}'", t.from.empty() ? "any state" : t.from, t.to);
    // An empty source passes as any state, while an empty target is looked up like any other name.
    if (!t.from.empty() && !hasState(t.from))
      problems.push_back(fmt::format("{}: no state '{}'", label, t.from));
    if (!hasState(t.to)) problems.push_back(fmt::format("{}: no state '{}'", label, t.to));
    for (const AnimatorCondition& c : t.conditions) {
      const auto p = std::find_if(parameters_.begin(), parameters_.end(),
                                  [&](const AnimatorParameter& q) { return q.name == c.parameter; });
      if (p == parameters_.end())
        problems.push_back(fmt::format("{}: no parameter '{}'", label, c.parameter));
      else if (!c.Fits(p->type))
        problems.push_back(fmt::format("{}: a {} parameter '{}' cannot be tested that way", label,
                                       AnimatorParameterTypeName(p->type), c.parameter));
    }
  }
  return problems;
}

}  // namespace engine
