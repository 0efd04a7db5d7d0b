#pragma once
// A named parameter of an animator, for a caller that reads it every frame: where a read by name
// compares the name with each parameter's, this finds its place once. An animator only ever
// appends parameters, one of a name at most, and never changes a parameter's type, so a
// parameter found stays at its place for the animator's life; its place is kept with the
// animator asked about and its count of parameters (one missing may be added later).

#include <cstddef>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/runtime/kept.h"

namespace scenes::game_scene {

class ParameterKept {
 public:
  ParameterKept(std::string_view name, engine::AnimatorParameterType type) : name_(name), type_(type) {}

  // The parameter of that name and type; none when the animator has none of that name or has it
  // of another type (a read by name then gives the default, warning of the type).
  [[nodiscard]] const engine::AnimatorParameter* Of(const engine::Animator& animator) {
    const auto& parameters = animator.parameters();
    const int at = kept_.Get(Holder{animator.GetInstanceID(), parameters.size()}, [&] {
      for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name_) return parameters[i].type == type_ ? static_cast<int>(i) : -1;
      return -1;
    });
    return at < 0 ? nullptr : &parameters[static_cast<std::size_t>(at)];
  }
  // The parameter's value as the getter by name reads it, warnings included.
  [[nodiscard]] float Float(const engine::Animator& animator) {
    const engine::AnimatorParameter* p = Of(animator);
    return p ? p->floatValue : animator.GetFloat(name_);
  }

 private:
  struct Holder {
    int animator = 0;  // instance id: never reused
    std::size_t parameters = 0;
    friend bool operator==(const Holder&, const Holder&) = default;
  };
  std::string_view name_;
  engine::AnimatorParameterType type_;
  engine::Kept<int, Holder> kept_;
};

}  // namespace scenes::game_scene
