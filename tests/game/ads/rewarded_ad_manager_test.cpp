// The advertisement manager on the kit stand-ins: the singleton, the request, the show with its
// fallback, the rewarded video and the handlers' log lines.
#include "game/ads/rewarded_ad_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/ad_manager_lookup.h"
#include "game/ads/ad_names.h"
#include "game/controller/controller_names.h"
#include "platform/kits/ad_settings.h"
#include "platform/kits/ads/rewarded_video.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

using engine::KitLog;
using engine::KitSwitches;
using engine::LogLevel;
using engine::Ref;

// A manager counts as started once it has subscribed to the rewarded video.
class RewardedAdManagerTest : public ::testing::Test {
 protected:
  // The manager keeps its instance and ad unit id in statics, which outlive a test. Without this
  // reset, a manager left by an earlier test could make the next one count as a second copy.
  RewardedAdManagerTest() { RewardedAdManager::ResetStatics(); }
  // A destructor body runs before the members are destroyed, so the statics are reset while the
  // world still exists.
  ~RewardedAdManagerTest() override { RewardedAdManager::ResetStatics(); }

  // A manager object as a scene builds it, already through Awake and Start.
  RewardedAdManager& AddManager() {
    RewardedAdManager* manager = nullptr;
    world.Build(
        [&] { manager = &world.Create(std::string(AdManagerObjectName)).AddComponent<RewardedAdManager>(); });
    // This frame runs Start and also a first Update, so a test begins with one frame of 1/60 s
    // already counted in the manager's smoothed time.
    world.Step();
    return *manager;
  }

  // The kit calls made since the last Clear, dropping the read-only queries.
  static std::vector<std::string> Calls() {
    std::vector<std::string> calls = KitLog::Calls();
    std::erase_if(calls, [](const std::string& c) { return c.starts_with("MobileServicesAds."); });
    // Reading empties the log, so two calls in a row return separate stretches. ShowInterstitial's
    // checks rely on this between their steps.
    KitLog::Clear();
    return calls;
  }

  static std::vector<std::string> InfoLines(engine::LogCapture& log) { return log.Messages(LogLevel::Info); }

  engine::testing::HeadlessWorld world;
};

// Built as a std::string so that it can be joined to the literals of the expected log lines.
std::string Unit() { return std::string(engine::ads::InterstitialAdUnitId); }

TEST_F(RewardedAdManagerTest, SecondCopyDestroysItsObjectInAwakeAndNeverStarts) {
  RewardedAdManager* first = nullptr;
  world.Build([&] {
    first = &world.Create(std::string(AdManagerObjectName)).AddComponent<RewardedAdManager>();
    world.Create(std::string(AdManagerObjectName)).AddComponent<RewardedAdManager>();
  });
  // Two frames give a wrongly surviving copy time to run its Start and leave traces in the counts
  // below.
  world.StepFrames(2);

  EXPECT_EQ(RewardedAdManager::Instance().Get(), first);
  EXPECT_EQ(engine::Object::FindObjectsOfType<RewardedAdManager>().size(), 1u);
  const std::vector<std::string> calls = KitLog::Calls();
  // Start makes this preload call, so a count of 2 would mean that the copy had started as well.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "FallbackAds.cacheInterstitial location=Default"), 1);
  // The rewarded video is one shared object. A second subscription would write every reward line
  // twice.
  EXPECT_EQ(engine::ads::RewardedVideo::Instance().AdReceived.Count(), 1);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

// A scene's copy goes in its Awake; a script waking after it in the same build finds the first.
TEST_F(RewardedAdManagerTest, AScriptWakingAfterTheDestroyedCopyFindsTheFirst) {
  RewardedAdManager& first = AddManager();
  Ref<RewardedAdManager> found;
  struct Finder : engine::Script {
    Ref<RewardedAdManager>* found = nullptr;
    void Awake() override { *found = FindAdManager(); }
  };
  world.Build([&] {
    world.Create(std::string(AdManagerObjectName)).AddComponent<RewardedAdManager>();
    // The pointer is set only after AddComponent returns, while Finder's Awake dereferences it.
    // The test therefore needs Awake to wait until the build function has finished.
    world.Create("Finder").AddComponent<Finder>().found = &found;
  });
  EXPECT_EQ(found.Get(), &first);
}

TEST_F(RewardedAdManagerTest, FirstInstanceSurvivesASceneLoadThatBringsACopy) {
  engine::SceneRegistry::Register("AdManagerTestScene", [] {
    engine::GameObject::Create(std::string(AdManagerObjectName)).AddComponent<RewardedAdManager>();
  });
  RewardedAdManager& first = AddManager();
  // Requested before the load and not stepped, so the result is still on its way while the scenes
  // change.
  first.RequestInterstitial();

  ASSERT_TRUE(world.LoadScene("AdManagerTestScene"));
  world.StepFrames(2);

  EXPECT_EQ(RewardedAdManager::Instance().Get(), &first);
  EXPECT_EQ(FindAdManager().Get(), &first);
  EXPECT_EQ(engine::Object::FindObjectsOfType<RewardedAdManager>().size(), 1u);
  EXPECT_TRUE(first.interstitial->IsReady());  // its request carried on across the load
}

TEST_F(RewardedAdManagerTest, StartPreloadsTheFallbackAndLoadsNoVideo) {
  KitLog::Clear();
  RewardedAdManager& manager = AddManager();

  // Comparing the whole list also shows that Start sends no request for a rewarded video or an
  // interstitial.
  EXPECT_EQ(Calls(), std::vector<std::string>{"FallbackAds.cacheInterstitial location=Default"});
  EXPECT_EQ(manager.rewardedVideo, &engine::ads::RewardedVideo::Instance());
  EXPECT_EQ(manager.interstitial, nullptr);
}

TEST_F(RewardedAdManagerTest, RequestMakesAFreshInterstitialLoadedWithTheFixedRequest) {
  RewardedAdManager& manager = AddManager();
  // Drops the preload call that Start made, leaving only the calls of the request.
  KitLog::Clear();

  manager.RequestInterstitial();

  const std::string unit = Unit();
  // The comparison is exact in content and order: the interstitial is created first, then the
  // request is built, and the load comes last. Adding, removing or moving a builder call in the
  // manager means changing this list too.
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "Interstitial.New unit=" + unit,
                         "RequestBuilder.New",
                         "RequestBuilder.AddTestDevice id=" + std::string(engine::ads::TestDeviceIdA),
                         "RequestBuilder.AddTestDevice id=" + std::string(engine::ads::TestDeviceIdB),
                         "RequestBuilder.AddKeyword keyword=" + std::string(engine::ads::AdRequestKeyword),
                         "RequestBuilder.SetGender gender=1",
                         "RequestBuilder.SetBirthday date=1985-01-01",
                         "RequestBuilder.SetChildDirectedTag tag=false",
                         "RequestBuilder.AddExtra key=" + std::string(engine::ads::AdRequestExtraKey) +
                             " value=" + std::string(engine::ads::AdRequestExtraValue),
                         "RequestBuilder.Build",
                         "Interstitial.Load unit=" + unit,
                     }));
  // The load result arrives with the next frame, so IsReady can be true only after this step.
  world.Step();
  EXPECT_TRUE(manager.interstitial->IsReady());
  EXPECT_EQ(InfoLines(world.log()).back(), InterstitialLoadedLogText);
}

TEST_F(RewardedAdManagerTest, ShowUsesTheReadyInterstitialElseTheFallbackAndNothingBeforeARequest) {
  RewardedAdManager& manager = AddManager();
  world.Step();  // the fallback interstitial preloaded by Start is cached
  const std::string unit = Unit();
  KitLog::Clear();

  manager.ShowInterstitial();  // nothing requested yet
  // Not even the cached fallback is shown. Without an interstitial object the manager stops before
  // asking IsReady, so the fallback only covers a request that is not ready.
  EXPECT_TRUE(Calls().empty());

  manager.RequestInterstitial();  // still loading
  // Removes the lines of the request itself, so that the next comparison sees only what the show
  // did.
  KitLog::Clear();
  manager.ShowInterstitial();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Interstitial.IsReady unit=" + unit + " -> false",
                                               "FallbackAds.showInterstitial location=Default"}));

  world.Step();  // loaded
  KitLog::Clear();
  manager.ShowInterstitial();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Interstitial.IsReady unit=" + unit + " -> true",
                                               "Interstitial.Show unit=" + unit}));
}

TEST_F(RewardedAdManagerTest, ASecondRequestDropsTheFirstInterstitial) {
  RewardedAdManager& manager = AddManager();
  manager.RequestInterstitial();
  world.Step();
  // Keeps hold of the first interstitial, so that its state can still be checked after the
  // manager's member points to the new one.
  const auto first = manager.interstitial;
  ASSERT_TRUE(first->IsReady());

  manager.RequestInterstitial();
  EXPECT_NE(manager.interstitial, first);
  manager.ShowInterstitial();  // the new one is still loading: the ready first one is not shown
  EXPECT_TRUE(first->IsReady());
  EXPECT_FALSE(KitLog::Calls().back().starts_with("Interstitial.Show"));
}

TEST_F(RewardedAdManagerTest, InterstitialEventsWriteOneLineEach) {
  RewardedAdManager& manager = AddManager();
  // Makes the shown ad also report leaving the application, which gives the third of the four
  // expected lines, between opened and closed.
  KitSwitches::Current().adsLeaveApplication = true;
  manager.RequestInterstitial();
  world.Step();
  manager.ShowInterstitial();
  world.StepFrames(3);

  EXPECT_EQ(InfoLines(world.log()),
            (std::vector<std::string>{
                std::string(InterstitialLoadedLogText), std::string(InterstitialOpenedLogText),
                std::string(InterstitialLeftLogText), std::string(InterstitialClosedLogText)}));

  world.log().Clear();
  // The text both makes the load fail and is the reason passed to the handler, so it returns after
  // the log prefix.
  KitSwitches::Current().interstitialFailure = "no fill";
  manager.RequestInterstitial();
  world.Step();
  EXPECT_EQ(InfoLines(world.log()),
            std::vector<std::string>{std::string(InterstitialFailedLogPrefix) + "no fill"});
}

TEST_F(RewardedAdManagerTest, RewardedVideoEventsWriteOneLineEachAndGrantNothing) {
  RewardedAdManager& manager = AddManager();
  // The unit id belongs to the class, not to the instance, and must be set before the request.
  // Without it the load fails, as the next test shows.
  RewardedAdManager::set_RewardedAdUnitId(engine::ads::RewardedAdUnitId);

  manager.ShowRewardedVideo();  // nothing loaded
  manager.RequestRewardedVideo();
  world.Step();
  manager.ShowRewardedVideo();
  world.StepFrames(3);

  // The first show comes before any load, so it adds only the not-ready line. The other five
  // follow from the load and the second show, with the reward line after started and before
  // closed.
  EXPECT_EQ(InfoLines(world.log()),
            (std::vector<std::string>{
                std::string(RewardedNotReadyLogText), std::string(RewardedLoadedLogText),
                std::string(RewardedOpenedLogText), std::string(RewardedStartedLogText),
                std::string(RewardedLogPrefix) + "10" + std::string(LogSeparatorText) + "coins",
                std::string(RewardedClosedLogText)}));
}

TEST_F(RewardedAdManagerTest, RewardedVideoWithoutAUnitIdFailsToLoad) {
  RewardedAdManager& manager = AddManager();
  manager.RequestRewardedVideo();
  world.Step();
  EXPECT_EQ(InfoLines(world.log()),
            std::vector<std::string>{std::string(RewardedFailedLogPrefix) + "no ad unit id"});
}

// The handlers no event is subscribed to, and the remaining video events.
TEST_F(RewardedAdManagerTest, EveryHandlerWritesItsLine) {
  RewardedAdManager& m = AddManager();
  struct Case {
    // A plain function pointer is enough because the lambdas below capture nothing; each gets the
    // manager as its argument.
    void (*call)(RewardedAdManager&);
    std::string line;
  };
  const std::vector<Case> cases = {
      {[](RewardedAdManager& r) { r.OnRewardedLeftApplication(); }, std::string(RewardedLeftLogText)},
      {[](RewardedAdManager& r) { r.OnBannerLoaded(); }, std::string(BannerLoadedLogText)},
      {[](RewardedAdManager& r) { r.OnBannerFailedToLoad("x"); }, std::string(BannerFailedLogPrefix) + "x"},
      {[](RewardedAdManager& r) { r.OnBannerOpened(); }, std::string(BannerOpenedLogText)},
      {[](RewardedAdManager& r) { r.OnBannerClosed(); }, std::string(BannerClosedLogText)},
      {[](RewardedAdManager& r) { r.OnBannerLeftApplication(); }, std::string(BannerLeftLogText)},
      {[](RewardedAdManager& r) { r.OnNativeAdLoaded(); }, std::string(NativeAdLoadedLogText)},
      {[](RewardedAdManager& r) { r.OnNativeAdFailedToLoad("y"); },
       std::string(NativeAdFailedLogPrefix) + "y"},
      {[](RewardedAdManager& r) { r.OnNativeAdOpened(); }, std::string(NativeAdOpenedLogText)},
      {[](RewardedAdManager& r) { r.OnNativeAdClosed(); }, std::string(NativeAdClosedLogText)},
      {[](RewardedAdManager& r) { r.OnNativeAdLeftApplication(); }, std::string(NativeAdLeftLogText)},
      {[](RewardedAdManager& r) {
         // The reward is given as type then amount, but the line puts the amount first: {"gems",
         // 2.5} becomes the prefix, 2.5, the separator and gems. A fraction is kept, while the
         // whole amount 10 above is written without decimals.
         r.OnRewarded({"gems", 2.5});
       },
       std::string(RewardedLogPrefix) + "2.5" + std::string(LogSeparatorText) + "gems"},
  };
  for (const Case& c : cases) {
    // Emptied for each row, so that the comparison proves exactly one line per handler.
    world.log().Clear();
    c.call(m);
    EXPECT_EQ(InfoLines(world.log()), std::vector<std::string>{c.line});
  }
}

// The dropped and the current interstitial still deliver after the manager has gone: nothing
// reaches the gone manager.
TEST_F(RewardedAdManagerTest, ResultsOnTheWayAfterTheManagerIsGoneReachNothing) {
  RewardedAdManager& manager = AddManager();
  manager.RequestInterstitial();
  manager.RequestInterstitial();
  // Destroyed at once, before any frame has delivered the two results. One belongs to the dropped
  // interstitial, the other to the current one.
  engine::Object::DestroyImmediate(Ref<engine::Object>(&manager.gameObject()));

  world.StepFrames(2);
  EXPECT_TRUE(InfoLines(world.log()).empty());
  // The shared video outlives the manager, so the manager has to remove its subscription when it
  // goes; otherwise a later event would call into a destroyed object.
  EXPECT_EQ(engine::ads::RewardedVideo::Instance().AdReceived.Count(), 0);
  EXPECT_FALSE(RewardedAdManager::Instance());
}

// While it lives, a dropped interstitial's results are still logged (they only log).
TEST_F(RewardedAdManagerTest, ADroppedInterstitialStillLogsItsResult) {
  RewardedAdManager& manager = AddManager();
  manager.RequestInterstitial();
  manager.RequestInterstitial();
  world.Step();
  // One line comes from the dropped interstitial and one from the current one.
  EXPECT_EQ(world.log().Count(LogLevel::Info, InterstitialLoadedLogText), 2u);
}

TEST_F(RewardedAdManagerTest, UpdateSmoothsTheFrameTime) {
  RewardedAdManager& manager = AddManager();  // one frame of 1/60 s
  // Matches a value that starts at 0 and covers a tenth of the gap to the frame time: 0 + 0.1 *
  // (1/60), about 0.00167.
  EXPECT_FLOAT_EQ(manager.smoothedDeltaTime, 0.1f / 60.0f);
  // At a tenth of the gap per frame, 0.9^200 of it remains, less than a billionth, so the
  // tolerance below only has to absorb float rounding.
  world.StepFrames(200, 0.05f);
  EXPECT_NEAR(manager.smoothedDeltaTime, 0.05f, 1e-5f);
}

TEST_F(RewardedAdManagerTest, ViewForwardersActOnlyOnPresentViews) {
  RewardedAdManager& manager = AddManager();
  KitLog::Clear();
  // Both views are still null here; each forwarder must return without a kit call.
  manager.ShowBanner();
  manager.HideBanner();
  manager.DestroyBanner();
  manager.DestroyInterstitial();
  EXPECT_TRUE(Calls().empty());

  manager.nativeAdView = std::make_unique<engine::ads::NativeAdView>("native");
  manager.bannerView = std::make_unique<engine::ads::Banner>("banner");
  // The banner methods act on nativeAdView, despite their names: show, hide and destroy are all
  // checked on it.
  manager.ShowBanner();
  EXPECT_TRUE(manager.nativeAdView->visible());
  manager.HideBanner();
  EXPECT_FALSE(manager.nativeAdView->visible());
  manager.DestroyBanner();
  EXPECT_TRUE(manager.nativeAdView->destroyed());
  // This one destroys bannerView and not the requested interstitial, so a caller who wants to drop
  // the interstitial can't rely on the name.
  manager.DestroyInterstitial();
  EXPECT_TRUE(manager.bannerView->destroyed());
}

TEST_F(RewardedAdManagerTest, LookUpLogsOneErrorWhenTheObjectOrItsManagerIsMissing) {
  EXPECT_FALSE(FindAdManager());
  EXPECT_EQ(
      world.log().Messages(LogLevel::Error),
      std::vector<std::string>{std::string(AdManagerObjectMissingText) + std::string(AdManagerObjectName)});

  world.log().Clear();
  // The object now exists but has no manager component, which leads to the second error text
  // instead of the first.
  world.Create(std::string(AdManagerObjectName));
  // The failed look-up makes the whole call return false, and the exact list below shows that its
  // error is logged only once.
  EXPECT_FALSE(ShowThenRequestInterstitial());
  EXPECT_EQ(world.log().Messages(LogLevel::Error),
            std::vector<std::string>{std::string(AdManagerComponentMissingText) +
                                     std::string(AdManagerObjectName)});
}

TEST_F(RewardedAdManagerTest, ShowThenRequestShowsTheReadyOneAndRequestsTheNext) {
  RewardedAdManager& manager = AddManager();
  manager.RequestInterstitial();
  world.Step();
  const auto shown = manager.interstitial;
  KitLog::Clear();

  EXPECT_TRUE(ShowThenRequestInterstitial());
  const std::vector<std::string> calls = Calls();
  // Stops the test before the indexing below could run past the end of a shorter list.
  ASSERT_GE(calls.size(), 3u);
  // Entry 0 is the IsReady query, so the show is entry 1 and the new request starts at 2. The
  // order matters: requesting first would replace the ready interstitial with one still loading,
  // and the show would go to the fallback.
  EXPECT_EQ(calls[1], "Interstitial.Show unit=" + Unit());
  EXPECT_EQ(calls[2], "Interstitial.New unit=" + Unit());
  EXPECT_NE(manager.interstitial, shown);
}

}  // namespace
}  // namespace game
