#pragma once
// Scene look-ups the main menu's handlers share. Each throws MissingReferenceError when what it
// reaches for is missing.

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"

namespace game::menu_detail {

// The Animator of a scene object.
[[nodiscard]] engine::Animator& AnimatorOf(const engine::Ref<engine::GameObject>& object);
// The music: the audio source of the first active object tagged PlayerTag.
[[nodiscard]] engine::AudioSource& MusicSource();
// Slides the three menu objects found by name in (true) or out.
void SetMenuObjects(bool in);

}  // namespace game::menu_detail
