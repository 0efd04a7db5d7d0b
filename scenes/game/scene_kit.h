#pragma once
// Small builders the game scene's parts share, on the scene kit (scene_kit.h in scenes/kit/, whose
// objects in place and texts they use too): images, sounds, animators with their bool parameters,
// and buttons wired to a method of a component.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/math/vector.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/kit/scene_kit.h"

namespace game {
class MainGameController;
}

namespace scenes::game_scene {

using engine::GameObject;
using kit::AddText;
using kit::Node;

// `count` children of `parent` named prefix + index, in index order; the first `activeCount` are
// active (all when negative).
void Children(GameObject& parent, std::string_view prefix, int count, int activeCount = -1);

// A filled image showing `fill` (0..1).
engine::Image& AddImage(GameObject& object, float fill = 1.0f);
// A source for one clip of the library that plays only when a script asks.
engine::AudioSource& AddSound(GameObject& object, std::string clipName, float clipSeconds);
// An animator with one bool parameter per name, each false.
engine::Animator& AddAnimator(GameObject& object, std::initializer_list<std::string_view> bools = {});
// A button whose click calls `method` (no argument) of `target`.
engine::Button& AddButton(GameObject& object, engine::Component& target, std::string_view method);
engine::Button& AddButton(GameObject& object, engine::Component& target, std::string_view method,
                          int argument);
// Offers the control on `object` only while `acts` says pressing it does something: its canvas
// group (added when missing) is interactable exactly then.
void OfferWhile(GameObject& object, std::function<bool()> acts);
// Offers a control that opens a popup over the game only while no task of `c` is under way: no
// task waits behind a popup, so none is offered over one.
void OfferOutsideTasks(GameObject& object, game::MainGameController& c);

}  // namespace scenes::game_scene
