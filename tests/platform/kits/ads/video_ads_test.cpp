// The video-advertisement service: start-up, readiness and the show result a frame later.
#include "platform/kits/ads/video_ads.h"

#include "platform/kits/ad_settings.h"
#include "platform/kits/ads/video_screen.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/object/game_object.h"
#include "platform/runtime/log.h"
#include "platform/ui/text.h"
#include "tests/platform/kits/kit_fixture.h"

namespace engine::testing {
namespace {

using ads::ShowOptions;
using ads::ShowResult;
using ads::VideoAds;

class VideoAdsTest : public KitTest {
 protected:
  // Initialize takes effect with the next frame, so the step belongs to the start-up.
  void StartService() {
    VideoAds::Initialize(ads::VideoAdsGameId, ads::VideoAdsTestMode);
    world.Step();
  }
  // Builds options whose callback notes the result as a number. The callback captures this
  // fixture, so it must not run after the test has ended.
  ShowOptions Recording() {
    return ShowOptions{[this](ShowResult r) { events.Note(fmt::format("result {}", static_cast<int>(r))); }};
  }
  EventRecorder events;
};

// Readiness needs three things: a service that is up, a placement id that is not empty, and the
// videoReady switch left on. Calling Initialize is not enough before a frame has passed.
TEST_F(VideoAdsTest, ThePlacementIsReadyOnlyOnceTheServiceIsUp) {
  EXPECT_FALSE(VideoAds::IsReady(ads::VideoAdsPlacementId));
  VideoAds::Initialize(ads::VideoAdsGameId, true);
  EXPECT_FALSE(VideoAds::IsReady(ads::VideoAdsPlacementId));
  world.Step();
  EXPECT_TRUE(VideoAds::isInitialized());
  EXPECT_TRUE(VideoAds::IsReady(ads::VideoAdsPlacementId));
  EXPECT_FALSE(VideoAds::IsReady(""));
  KitSwitches::Current().videoReady = false;
  EXPECT_FALSE(VideoAds::IsReady(ads::VideoAdsPlacementId));
}

// The numbers are checked as well as the names, since the callback casts the result to int:
// Finished is 2, Skipped 1 and Failed 0.
TEST_F(VideoAdsTest, EachShowResultCodeReachesTheCallbackOneFrameLater) {
  struct Case {
    ShowResult result;
    int code;
  };
  for (const Case c :
       {Case{ShowResult::Finished, 2}, Case{ShowResult::Skipped, 1}, Case{ShowResult::Failed, 0}}) {
    StartService();
    // Must follow StartService, whose step would otherwise count as frame 1 and move the result to
    // frame 2.
    events.Restart();
    KitSwitches::Current().videoShowResult = c.result;
    VideoAds::Show(ads::VideoAdsPlacementId, Recording());
    EXPECT_TRUE(events.seen.empty());
    EXPECT_FALSE(VideoAds::IsReady(ads::VideoAdsPlacementId));  // while it plays
    // One frame brings the result, and the second would reveal a callback that runs twice.
    world.StepFrames(2);
    EXPECT_EQ(events.seen, (std::vector<std::string>{fmt::format("result {}@1", c.code)}));
    EXPECT_TRUE(VideoAds::IsReady(ads::VideoAdsPlacementId));
  }
}

// With a real play time the result waits for the video: nothing has come after 29.9 s, and
// Finished, code 2, is there after 30.1 s. The placement stays busy for that whole time and is
// free again once the result is in.
TEST_F(VideoAdsTest, AVideoPlaysForItsSimulatedTimeBeforeItsResult) {
  StartService();
  KitSwitches::Current().videoPlaySeconds = KitSwitches::kVideoPlaySeconds;
  VideoAds::Show(ads::VideoAdsPlacementId, Recording());
  world.RunFor(29.9);
  EXPECT_TRUE(events.seen.empty());
  EXPECT_FALSE(VideoAds::IsReady(ads::VideoAdsPlacementId));  // no second video meanwhile
  world.RunFor(0.2);
  ASSERT_EQ(events.seen.size(), 1u);
  EXPECT_TRUE(events.seen[0].starts_with("result 2@"));
  EXPECT_TRUE(VideoAds::IsReady(ads::VideoAdsPlacementId));
}

// The screen's video panel, when shown.
Ref<GameObject> VideoPanel() {
  // A missing panel and an inactive one both give an empty reference, so the tests do not depend
  // on how the screen is taken away.
  const Ref<GameObject> panel = GameObject::Find(ads::VideoScreenName);
  return panel && panel->activeInHierarchy() ? panel : Ref<GameObject>();
}

TEST_F(VideoAdsTest, AVideoCoversTheScreenWithItsCaptionUntilItsResult) {
  StartService();
  KitSwitches::Current().videoPlaySeconds = KitSwitches::kVideoPlaySeconds;
  VideoAds::Show(ads::VideoAdsPlacementId, Recording());
  world.RunFor(29.9);
  const Ref<GameObject> panel = VideoPanel();
  ASSERT_TRUE(panel);
  // The caption is expected on the panel's first child; putting another child before it would
  // break this lookup.
  const Ref<Text> caption = panel->transform().GetChild(0).gameObject().GetComponent<Text>();
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text, ads::VideoScreenText);
  EXPECT_FALSE(caption->raycastTarget);  // what lies under it still takes the pointer
  world.RunFor(0.2);
  ASSERT_EQ(events.seen.size(), 1u);
  // The panel is checked one frame after the result, so it need not be gone in the frame of the
  // callback.
  world.Step();
  EXPECT_FALSE(VideoPanel());
}

TEST_F(VideoAdsTest, ShowingWhenNotReadyGivesFailedAFrameLater) {
  // The callback still runs, with Failed, so a caller waiting for a result is not left hanging. It
  // comes a frame later here too, never from inside Show.
  VideoAds::Show(ads::VideoAdsPlacementId, Recording());  // never initialised
  EXPECT_FALSE(VideoPanel());                             // no video plays
  world.Step();
  EXPECT_EQ(events.seen, (std::vector<std::string>{"result 0@1"}));
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "not ready"));
}

TEST_F(VideoAdsTest, ASecondInitializeIsRecordedAndIgnoredAndAnEmptyGameIdIsRefused) {
  VideoAds::Initialize("", false);
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "game id is empty"));
  VideoAds::Initialize("first", true);
  VideoAds::Initialize("second", false);
  world.Step();
  // The first valid Initialize wins: the second one's false does not replace its test mode.
  EXPECT_TRUE(VideoAds::testMode());
  EXPECT_EQ(KitLog::Events(), (std::vector<std::string>{"VideoAds.Initialized gameId=first"}));
  // The refused, the accepted and the ignored call are all logged, though only the accepted one
  // leads to an event.
  EXPECT_EQ(KitLog::Calls().size(), 3u);
}

}  // namespace
}  // namespace engine::testing
