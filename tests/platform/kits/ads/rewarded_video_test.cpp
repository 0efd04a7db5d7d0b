// The shared rewarded video's seven events.
#include "platform/kits/ads/rewarded_video.h"

#include "platform/kits/kit_switches.h"
#include "platform/runtime/log.h"
#include "tests/platform/kits/kit_fixture.h"

namespace engine::testing {
namespace {

using ads::RewardedVideo;

// Notes each event with its frame number. A reward is written with type and amount, so a wrong
// payload fails the same comparison as a wrong order.
struct VideoRecorder : EventRecorder {
  void Received() { Note("received"); }
  void Failed(const std::string& message) { Note("failed " + message); }
  void Opened() { Note("opened"); }
  void Started() { Note("started"); }
  void Rewarded(const ads::Reward& reward) {
    Note(fmt::format("rewarded {} {}", reward.type, reward.amount));
  }
  void Closed() { Note("closed"); }
  void Left() { Note("left"); }
};

// All tests share the one video instance, so its handlers outlive a fixture unless
// ResetKitsForTests drops them. The constructor subscribes before SetUp runs, so a kit reset added
// to SetUp would silently remove these handlers.
class RewardedVideoTest : public KitTest {
 protected:
  RewardedVideoTest() {
    RewardedVideo& video = RewardedVideo::Instance();
    video.AdReceived.Add(&events, &VideoRecorder::Received);
    video.AdFailed.Add(&events, &VideoRecorder::Failed);
    video.Opened.Add(&events, &VideoRecorder::Opened);
    video.Started.Add(&events, &VideoRecorder::Started);
    video.Rewarded.Add(&events, &VideoRecorder::Rewarded);
    video.Closed.Add(&events, &VideoRecorder::Closed);
    video.WillLeave.Add(&events, &VideoRecorder::Left);
  }
  VideoRecorder events;
};

// A video given up early still closes but brings no reward. Leaving the application is reported in
// the frame the video starts, after "started". The amount 2.5 shows that fractions are kept.
TEST_F(RewardedVideoTest, EventsOfAVideoByHowItIsWatched) {
  struct Case {
    bool watchedToEnd;
    bool leaves;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, false, {"received@1", "opened@2", "started@2", "rewarded coins 2.5@3", "closed@3"}},
      {false, false, {"received@1", "opened@2", "started@2", "closed@3"}},
      {true, true, {"received@1", "opened@2", "started@2", "left@2", "rewarded coins 2.5@3", "closed@3"}},
  };
  for (const Case& c : cases) {
    // Clears the notes and starts the frame count again, so each case can expect its first event
    // at frame 1.
    events.Restart();
    KitSwitches& switches = KitSwitches::Current();
    switches.rewardAmount = 2.5;
    switches.rewardedWatchedToEnd = c.watchedToEnd;
    switches.adsLeaveApplication = c.leaves;

    RewardedVideo& video = RewardedVideo::Instance();
    video.Load(ads::AdRequest{}, "rewarded-unit");
    EXPECT_FALSE(video.IsReady());
    world.Step();
    ASSERT_TRUE(video.IsReady());
    video.Show();
    EXPECT_FALSE(video.IsReady());
    // The video closes in frame 3, and the run goes on to frame 4 so that a late or repeated event
    // would show.
    world.StepFrames(3);
    EXPECT_EQ(events.seen, c.expected) << "watched " << c.watchedToEnd << " leaves " << c.leaves;
  }
}

// The two runs bracket the end of the video: after 29.9 s it is still playing, and after 30.1 s in
// total the reward and the closing have both arrived.
TEST_F(RewardedVideoTest, AVideoPlaysForItsSimulatedTimeBeforeTheReward) {
  KitSwitches::Current().videoPlaySeconds = KitSwitches::kVideoPlaySeconds;
  RewardedVideo& video = RewardedVideo::Instance();
  video.Load(ads::AdRequest{}, "rewarded-unit");
  world.Step();
  video.Show();
  world.RunFor(29.9);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"received@1", "opened@2", "started@2"}));
  world.RunFor(0.2);
  // Guards the two index reads below. They compare only the start of each note, leaving out the
  // exact frame and amount.
  ASSERT_EQ(events.seen.size(), 5u);
  EXPECT_TRUE(events.seen[3].starts_with("rewarded coins")) << events.seen[3];
  EXPECT_TRUE(events.seen[4].starts_with("closed@")) << events.seen[4];
}

TEST_F(RewardedVideoTest, AFailingLoadDeliversTheMessageAndShowIsRefused) {
  KitSwitches::Current().rewardedFailure = "Network error";
  RewardedVideo& video = RewardedVideo::Instance();
  video.Load(ads::AdRequest{}, "rewarded-unit");
  world.Step();
  EXPECT_FALSE(video.IsReady());
  // With no video loaded, Show only warns; the list below still holds nothing but the load
  // failure.
  video.Show();
  world.StepFrames(2);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"failed Network error@1"}));
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "no video is ready"));

  ResetKitsForTests();  // switch back, handlers gone
  video.Load(ads::AdRequest{}, "");
  world.Step();
  // The second load cannot reach the recorder any more, so the count stays at the one failure
  // noted before the reset.
  EXPECT_EQ(events.seen.size(), 1u);
  EXPECT_EQ(video.AdFailed.Count(), 0);
}

}  // namespace
}  // namespace engine::testing
