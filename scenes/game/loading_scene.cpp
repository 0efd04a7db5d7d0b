/*
 * Builds the loading screen: the advertisement manager, a canvas holding a looping animation and a
 * text, and the loader that drives the progress. A small script on the canvas object reads the
 * loader's progress in LateUpdate and writes it to the text. That script uses its two references
 * without a null check, so both must be set before its first update, as BuildLoadingScene does
 * right after adding it.
 */
#include "scenes/game/loading_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ads/rewarded_ad_manager.h"
#include "game/controller/controller_names.h"
#include "game/loading/splash_loader.h"
#include "game/menu/menu_names.h"
#include "platform/animation/animator.h"
#include "platform/object/game_object.h"
#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace scenes {
namespace {

using engine::GameObject;

constexpr float kLoadingClipSeconds = 1.0f;
constexpr int kProgressLogStep = 25;  // percent between two progress log lines

// The loading screen's label: the whole percent of the loader's progress (at most 100), and a log
// line each time it passes a multiple of kProgressLogStep, so a headless run shows the loading.
class LoadingProgressLabel : public engine::Script {
 public:
  ENGINE_COMPONENT(LoadingProgressLabel)

  engine::Ref<game::SplashLoader> loader;
  engine::Ref<engine::Text> label;

  void LateUpdate() override {
    // Rounding down keeps the label from running ahead: 99.9 shows as 99%, and the top figure
    // appears only when the progress really reaches it.
    const int percent =
        static_cast<int>(std::floor(std::min(loader->progress, game::SplashLoader::kDoneProgress)));
    label->text = fmt::format("{}%", percent);
    // Integer division drops the remainder, so 67 gives 67 / 25 * 25 = 50.
    const int step = percent / kProgressLogStep * kProgressLogStep;
    // A step is logged once, and a jump logs just the highest one reached: going from 20 to 80
    // between two frames logs 75 and skips 25 and 50. Zero is not logged, because logged_ starts
    // there.
    if (step > logged_) {
      logged_ = step;
      engine::Debug::Log(fmt::format("{}{}%", game::LoadingProgressLogPrefix, step));
    }
  }

 private:
  // Highest step logged so far; it never goes down, even if the progress does.
  int logged_ = 0;
};

GameObject& Child(GameObject& parent, std::string_view name) {
  GameObject& child = GameObject::Create(std::string(name));
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

}  // namespace

void BuildLoadingScene() {
  engine::Debug::Log(fmt::format("{}{}", game::SceneBuiltLogPrefix, game::LoadingSceneName));

  GameObject::Create(std::string(game::AdManagerObjectName)).AddComponent<game::RewardedAdManager>();

  GameObject& screen = GameObject::Create("LoadingScreen");
  screen.AddComponent<engine::Canvas>();
  GameObject& animated = Child(screen, game::LoadingAnimationName);
  auto& animator = animated.AddComponent<engine::Animator>();
  animator.AddState("Loading", kLoadingClipSeconds, true);
  animator.AddParameter(std::string(game::PlayTransitionTrigger), engine::AnimatorParameterType::Trigger);
  auto& text = Child(screen, "LoadingProgressLabel").AddComponent<engine::Text>();

  auto& loader =
      GameObject::Create(std::string(game::SplashLoaderObjectName)).AddComponent<game::SplashLoader>();
  loader.animatedObject = animated;

  auto& label = screen.AddComponent<LoadingProgressLabel>();
  label.loader = loader;
  label.label = text;
}

}  // namespace scenes
