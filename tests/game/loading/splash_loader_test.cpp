// The loading screen on its own scene: the run's set-up, the first interstitial request, the
// progress timeline with its trigger, and the menu load.
#include "game/loading/splash_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "game/controller/controller_names.h"
#include "game/menu/menu_names.h"
#include "platform/animation/animator.h"
#include "platform/input/screen.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"
#include "scenes/game/loading_scene.h"

namespace game {
namespace {

using engine::LogLevel;

// 15 units per second at 1/8 s frames: 1.875 a frame, exact in binary, so the frame that passes
// 100 is known: 53 frames give 99.375, the 54th gives 101.25 and the 55th asks for the menu.
constexpr float kFrame = 0.125f;

int Count(const std::vector<std::string>& lines, std::string_view prefix) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

class SplashLoaderTest : public ::testing::Test {
 protected:
  SplashLoaderTest() {
    RewardedAdManager::ResetStatics();
    engine::SceneRegistry::Clear();
    engine::SceneRegistry::Register(std::string(LoadingSceneName), scenes::BuildLoadingScene);
    engine::SceneRegistry::Register(std::string(MenuSceneName),
                                    [] { engine::GameObject::Create("MenuMarker"); });
  }
  ~SplashLoaderTest() override {
    engine::SceneRegistry::Clear();
    RewardedAdManager::ResetStatics();
  }

  static SplashLoader& Loader() {
    return *engine::GameObject::Find(SplashLoaderObjectName)->GetComponent<SplashLoader>();
  }
  static engine::Animator& LoadingAnimator() {
    return *engine::GameObject::Find(LoadingAnimationName)->GetComponent<engine::Animator>();
  }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

  engine::testing::HeadlessWorld world;
};

TEST_F(SplashLoaderTest, StartSetsUpTheRunAndRequestsTheFirstInterstitialEvenWithAdsRemoved) {
  engine::KitSwitches::Current().adsRemoved = true;
  engine::Time::set_timeScale(0.25f);
  engine::Screen::set_sleepTimeout(30);
  ASSERT_TRUE(world.LoadScene(std::string(LoadingSceneName)));
  engine::KitLog::Clear();

  world.Step(kFrame);

  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(Loader().speed, SplashLoader::kSpeed);
  EXPECT_EQ(Count(engine::KitLog::Calls(), "Interstitial.Load unit="), 1);
  EXPECT_EQ(Count(engine::KitLog::Calls(), "Interstitial.Show"), 0);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

// Frame by frame: the trigger is set in every frame below 100 (the test clears it after each
// frame), the progress passes 100 unclamped, and the frame after asks for the menu.
TEST_F(SplashLoaderTest, ProgressTimelineReachesOneHundredThenLoadsTheMenu) {
  ASSERT_TRUE(world.LoadScene(std::string(LoadingSceneName)));
  for (int frame = 1; frame <= 54; ++frame) {
    world.Step(kFrame);
    ASSERT_EQ(Loader().progress, 1.875f * static_cast<float>(frame)) << "frame " << frame;
    ASSERT_TRUE(LoadingAnimator().IsTriggerSet(PlayTransitionTrigger)) << "frame " << frame;
    ASSERT_EQ(ActiveScene(), LoadingSceneName) << "frame " << frame;
    LoadingAnimator().ResetTrigger(PlayTransitionTrigger);
  }
  EXPECT_EQ(Loader().progress, 101.25f);

  world.Step(kFrame);  // frame 55 (6.875 s): no more progress, the menu replaces the scene
  EXPECT_EQ(ActiveScene(), MenuSceneName);
  EXPECT_TRUE(engine::GameObject::Find("MenuMarker"));
  EXPECT_FALSE(engine::GameObject::Find(SplashLoaderObjectName));
  // The advertisement manager lives on for the rest of the run.
  EXPECT_TRUE(engine::GameObject::Find(AdManagerObjectName));
  EXPECT_TRUE(RewardedAdManager::Instance());
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, "loading 100%"));
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(SplashLoaderTest, OneVeryLongFrameTakesProgressFarPastOneHundredAndTheNextLoadsTheMenu) {
  ASSERT_TRUE(world.LoadScene(std::string(LoadingSceneName)));
  world.Step(kFrame);
  world.Step(20.0f);
  EXPECT_EQ(Loader().progress, 1.875f + 300.0f);
  EXPECT_EQ(ActiveScene(), LoadingSceneName);
  world.Step(kFrame);
  EXPECT_EQ(ActiveScene(), MenuSceneName);
}

TEST_F(SplashLoaderTest, MissingManagerIsAnErrorLineAndTheLoadingGoesOn) {
  engine::SceneRegistry::Register("BareLoading", [] {
    auto& animated = engine::GameObject::Create(std::string(LoadingAnimationName));
    animated.AddComponent<engine::Animator>().AddParameter(std::string(PlayTransitionTrigger),
                                                           engine::AnimatorParameterType::Trigger);
    engine::GameObject::Create(std::string(SplashLoaderObjectName))
        .AddComponent<SplashLoader>()
        .animatedObject = animated;
  });
  ASSERT_TRUE(world.LoadScene("BareLoading"));
  world.Step(kFrame);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, AdManagerObjectName));
  EXPECT_EQ(Loader().speed, SplashLoader::kSpeed);
  EXPECT_EQ(Loader().progress, 1.875f);
}

TEST_F(SplashLoaderTest, MissingAnimatedObjectEndsEachUpdateAfterTheProgressStep) {
  engine::SceneRegistry::Register("NoAnimation", [] {
    engine::GameObject::Create(std::string(AdManagerObjectName)).AddComponent<RewardedAdManager>();
    engine::GameObject::Create(std::string(SplashLoaderObjectName)).AddComponent<SplashLoader>();
  });
  ASSERT_TRUE(world.LoadScene("NoAnimation"));
  world.StepFrames(2, kFrame);
  EXPECT_EQ(Loader().progress, 2 * 1.875f);
  EXPECT_EQ(world.log().Count(LogLevel::Error, "MissingReferenceError"), 2u);
}

}  // namespace
}  // namespace game
