// Root motion: the frame's displacement of every advance, resting or not, and the velocity
// scaled by a parameter, the headless stand-in for a clip whose speed a float parameter blends
// (a walk cycle driven by a forward amount).
#include "platform/animation/animator.h"
#include "platform/math/quaternion.h"
#include "platform/object/transform.h"

namespace engine {

void Animator::SetRootVelocityScale(std::string_view stateName, std::string_view floatParameter, int layer) {
  const int state = ResolveState(StringToHash(stateName), stateName, layer);
  const int parameter = ParameterIndex(floatParameter, AnimatorParameterType::Float);
  if (state < 0 || parameter < 0) return;
  states_[static_cast<std::size_t>(state)].rootScaleParameter = parameter;
  Changed();
}

Vector3 Animator::RootVelocity(const State& state) const {
  if (state.rootScaleParameter < 0) return state.rootVelocity;
  return state.rootVelocity * parameters_[static_cast<std::size_t>(state.rootScaleParameter)].floatValue;
}

void Animator::MoveRoot(double step) {
  deltaPosition_ = Vector3{};
  if (!layers_.empty() && layers_[0].current >= 0) {
    const Vector3 move =
        RootVelocity(states_[static_cast<std::size_t>(layers_[0].current)]) * static_cast<float>(step);
    const Quaternion rotation = transform().rotation();
    deltaPosition_ = keptTurn_.Get(BitsOf(rotation, move), [&] { return rotation * move; });
  }
}

}  // namespace engine
