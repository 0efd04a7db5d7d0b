#pragma once
// Fetching the component a scene object must carry. A missing one is a MissingReferenceError that
// names the component and the object, which ends the current message like any missing reference.

#include <fmt/format.h>

#include <string_view>

#include "game/controller/controller_names.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

template <class T>
T& Require(const engine::GameObject& object, std::string_view typeName) {
  engine::Ref<T> component = object.GetComponent<T>();
  if (!component)
    throw engine::MissingReferenceError(
        fmt::format("{}{} ({})", MissingSceneComponentText, typeName, object.name));
  return *component;
}

inline engine::Text& TextOf(const engine::GameObject& object) {
  return Require<engine::Text>(object, "Text");
}
inline engine::Image& ImageOf(const engine::GameObject& object) {
  return Require<engine::Image>(object, "Image");
}
inline engine::AudioSource& AudioOf(const engine::GameObject& object) {
  return Require<engine::AudioSource>(object, "AudioSource");
}
inline engine::Animator& AnimatorOf(const engine::GameObject& object) {
  return Require<engine::Animator>(object, "Animator");
}

}  // namespace game
