#pragma once
// A pet's animator states are named after its breed: the animator's object name (less the suffix
// Instantiate gives a copy, which the bath pet is) followed by the state's suffix.

#include <string>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"

namespace game {

[[nodiscard]] inline std::string PetStateName(const engine::Animator& animator, std::string_view suffix) {
  std::string_view breed = animator.gameObject().name;
  if (breed.ends_with(engine::kCloneSuffix)) breed.remove_suffix(engine::kCloneSuffix.size());
  return std::string(breed).append(suffix);
}

// Cross-fades the pet's animator to its own state of that suffix.
inline void CrossFadePetState(engine::Animator& animator, std::string_view suffix, float seconds) {
  animator.CrossFade(PetStateName(animator, suffix), seconds);
}

}  // namespace game
