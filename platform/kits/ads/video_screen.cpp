/*
 * Builds the playing video's canvas, panel and caption as one object tree and keeps its root in
 * Shown(). Opening does nothing while that reference is set, and closing empties it.
 */
#include "platform/kits/ads/video_screen.h"

#include <string>

#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine::ads {
namespace {

// Above every canvas the scenes build.
constexpr int kOnTop = 32767;

Ref<GameObject>& Shown() {
  static Ref<GameObject> shown;
  return shown;
}

GameObject& Child(std::string_view name, GameObject& parent) {
  GameObject& child = GameObject::Create(std::string(name));
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

}  // namespace

void OpenVideoScreen() {
  if (Shown() || !detail::TryCurrentWorld()) return;
  GameObject& root = GameObject::Create("VideoAdCanvas");
  root.AddComponent<Canvas>().sortingOrder = kOnTop;
  // The whole screen, and a tap target: a tap anywhere lands on the video.
  GameObject& panel = Child(VideoScreenName, root);
  auto& rect = panel.AddComponent<RectTransform>();
  rect.pivot = Vector2::zero;
  // Sized once, from the screen as it is at opening.
  rect.sizeDelta = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  panel.AddComponent<Image>();
  auto& caption = Child("VideoAdText", panel).AddComponent<Text>();
  caption.text = std::string(VideoScreenText);
  // The caption lies over the panel, so it must let taps through to the panel's image.
  caption.raycastTarget = false;
  Object::DontDestroyOnLoad(Ref<Object>(&root));
  Shown() = Ref<GameObject>(&root);
}

void CloseVideoScreen() {
  if (GameObject* root = Shown().Get()) {
    // Destruction waits for the end of the frame; deactivating takes the video off the screen now.
    root->SetActive(false);
    Object::Destroy(Ref<Object>(root));
  }
  // Emptied at once, so a new video can open in this same frame.
  Shown() = {};
}

}  // namespace engine::ads
