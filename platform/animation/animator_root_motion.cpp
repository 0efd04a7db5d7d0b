// Root motion: the frame's displacement of every advance, resting or not, and the velocity
// scaled by a parameter, the headless stand-in for a clip whose speed a float parameter blends
// (a walk cycle driven by a forward amount).
#include <bit>
#include <cstdint>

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
  // The move is made from the current state's root velocity and scale parameter, which only move
  // on with the changes stamp, the step and the object's rotation: while those three keys hold
  // (a resting animator on an object that keeps still), the last move is the one made again.
  const MoveKey key{changes_.value(), std::bit_cast<std::uint64_t>(step), transform().placementStamp()};
  deltaPosition_ = moved_.Get(key, [&] {
    if (layers_.empty() || layers_[0].current < 0) return Vector3{};
    const Vector3 move =
        RootVelocity(states_[static_cast<std::size_t>(layers_[0].current)]) * static_cast<float>(step);
    const Quaternion rotation = transform().rotation();
    return keptTurn_.Get(BitsOf(rotation, move), [&] { return rotation * move; });
  });
}

}  // namespace engine
