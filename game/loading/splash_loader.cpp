#include "game/loading/splash_loader.h"

#include "game/ads/ad_manager_lookup.h"
#include "game/common/scene_access.h"
#include "game/controller/controller_names.h"
#include "game/menu/menu_names.h"
#include "platform/animation/animator.h"
#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/scene/scene_manager.h"

namespace game {

void SplashLoader::Start() {
  engine::Time::set_timeScale(1.0f);
  engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
  progress = 0.0f;
  speed = kSpeed;
  // A missing manager is one error line (the look-up's); the loading goes on without the ad.
  if (const engine::Ref<RewardedAdManager> manager = FindAdManager()) manager->RequestInterstitial();
}

void SplashLoader::Update() {
  if (progress >= kDoneProgress) {
    engine::SceneManager::LoadScene(MenuSceneName);
    return;
  }
  progress += speed * engine::Time::deltaTime();
  Require<engine::Animator>(animatedObject).SetTrigger(PlayTransitionTrigger);
}

}  // namespace game
