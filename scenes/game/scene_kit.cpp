/*
 * Attaches components to objects the caller has already made and hands most of them back by
 * reference, so the scene's builders can go on setting fields or adding animator states. Button
 * clicks are stored as a target and a method name, while the offer helpers store a condition that
 * is evaluated later, during play.
 */
#include "scenes/game/scene_kit.h"

#include "game/controller/interface_switches.h"
#include "game/controller/main_game_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/kit/interactable_while.h"

namespace scenes::game_scene {

void Children(GameObject& parent, std::string_view prefix, int count, int activeCount) {
  // With count 6 and activeCount 1, child 0 is active and 1 to 5 are not; with -1 the first test
  // holds for each index.
  for (int i = 0; i < count; ++i)
    Node(std::string(prefix) + std::to_string(i), &parent, {}, activeCount < 0 || i < activeCount);
}

engine::Image& AddImage(GameObject& object, float fill) {
  auto& image = object.AddComponent<engine::Image>();
  image.type = engine::Image::Type::Filled;
  image.fillMethod = engine::Image::FillMethod::Horizontal;
  image.set_fillAmount(fill);
  return image;
}

engine::AudioSource& AddSound(GameObject& object, std::string clipName, float clipSeconds) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = engine::AudioClip::Create(std::move(clipName), clipSeconds);
  source.playOnAwake = false;
  return source;
}

engine::Animator& AddAnimator(GameObject& object, std::initializer_list<std::string_view> bools) {
  auto& animator = object.AddComponent<engine::Animator>();
  for (std::string_view name : bools)
    animator.AddParameter(std::string(name), engine::AnimatorParameterType::Bool);
  return animator;
}

engine::Button& AddButton(GameObject& object, engine::Component& target, std::string_view method) {
  object.AddComponent<engine::RectTransform>();
  auto& button = object.AddComponent<engine::Button>();
  // The method travels as text, so renaming it in the target's class gives no compile error here;
  // change both together.
  button.onClick.AddPersistentCall(engine::Ref<engine::Component>(target), std::string(method));
  return button;
}

engine::Button& AddButton(GameObject& object, engine::Component& target, std::string_view method,
                          int argument) {
  object.AddComponent<engine::RectTransform>();
  auto& button = object.AddComponent<engine::Button>();
  button.onClick.AddPersistentCall(engine::Ref<engine::Component>(target), std::string(method), argument);
  return button;
}

void OfferWhile(GameObject& object, std::function<bool()> acts) {
  // A group already on the object is reused, so its other settings, such as alpha, stay as they
  // were.
  if (!object.GetComponent<engine::CanvasGroup>()) object.AddComponent<engine::CanvasGroup>();
  object.AddComponent<InteractableWhile>().condition = std::move(acts);
}

void OfferOutsideTasks(GameObject& object, game::MainGameController& c) {
  // The lambda outlives this call, so it holds a Ref and tests it before dereferencing; an empty
  // Ref gives false and the control is not offered.
  OfferWhile(object, [controller = engine::Ref<game::MainGameController>(c)] {
    return controller && !game::TaskUnderWay(*controller);
  });
}

}  // namespace scenes::game_scene
