// The interstitial's events: each in a later frame than its call, in the order of a real ad.
#include "platform/kits/ads/interstitial.h"

#include <memory>
#include <stdexcept>

#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/runtime/log.h"
#include "tests/platform/kits/kit_fixture.h"

namespace engine::testing {
namespace {

using ads::Interstitial;

// Subscribes to all five events, as the game's advertisement manager does.
struct InterstitialRecorder : EventRecorder {
  // The recorder stores each note with the frame it came in, as in "AdReceived@1", so one
  // comparison covers both order and timing.
  void Received() { Note("AdReceived"); }
  void Failed(const std::string& message) { Note("AdFailed " + message); }
  void Present() { Note("WillPresent"); }
  void Dismiss() { Note("DidDismiss"); }
  void Leave() { Note("WillLeave"); }

  // Call this before the frame that delivers the event of interest; handlers added later miss it.
  void Watch(Interstitial& ad) {
    ad.AdReceived.Add(this, &InterstitialRecorder::Received);
    ad.AdFailed.Add(this, &InterstitialRecorder::Failed);
    ad.WillPresent.Add(this, &InterstitialRecorder::Present);
    ad.DidDismiss.Add(this, &InterstitialRecorder::Dismiss);
    ad.WillLeave.Add(this, &InterstitialRecorder::Leave);
  }
};

class InterstitialTest : public KitTest {
 protected:
  // Creates an ad, subscribes the recorder and starts loading. Nothing is delivered until the
  // world steps. Ads made this way share one recorder, so events.seen mixes their events, while
  // the kit log tells them apart by unit.
  std::shared_ptr<Interstitial> Requested(std::string unit = "unit-1") {
    auto ad = Interstitial::Create(std::move(unit));
    events.Watch(*ad);
    ad->Load(ads::AdRequest{});
    return ad;
  }
  InterstitialRecorder events;
};

// The ad arrives in frame 1 and is shown there, WillPresent follows in frame 2, and with
// adScreenFrames at 3 DidDismiss comes in frame 2 + 3 = 5.
TEST_F(InterstitialTest, LoadThenShowDeliversReceivedPresentAndDismissInLaterFrames) {
  KitSwitches::Current().adScreenFrames = 3;
  auto ad = Requested();
  EXPECT_TRUE(events.seen.empty());
  EXPECT_FALSE(ad->IsReady());

  world.Step();  // frame 1
  EXPECT_TRUE(ad->IsReady());
  ad->Show();
  // Show uses the ad up at once, a frame before WillPresent, so a second Show cannot slip in
  // between.
  EXPECT_FALSE(ad->IsReady());
  EXPECT_EQ(events.seen, (std::vector<std::string>{"AdReceived@1"}));

  // Runs on to frame 6, one past the dismissal, so a stray extra event would be caught.
  world.StepFrames(5);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"AdReceived@1", "WillPresent@2", "DidDismiss@5"}));
  EXPECT_FALSE(ad->IsReady());
  EXPECT_EQ(KitLog::Events(), (std::vector<std::string>{"Interstitial.AdReceived unit=unit-1",
                                                        "Interstitial.WillPresent unit=unit-1",
                                                        "Interstitial.DidDismiss unit=unit-1"}));
}

// With three load frames the ad is still missing after two steps and arrives in frame 3. Shown
// there, it presents in frame 4, reports leaving in that same frame but after WillPresent, and is
// dismissed in frame 5.
TEST_F(InterstitialTest, LoadFramesSwitchDelaysTheAdAndLeavingIsReportedWhileItShows) {
  KitSwitches::Current().interstitialLoadFrames = 3;
  KitSwitches::Current().adsLeaveApplication = true;
  auto ad = Requested();
  world.StepFrames(2);
  EXPECT_FALSE(ad->IsReady());
  world.Step();
  ASSERT_TRUE(ad->IsReady());
  ad->Show();
  world.StepFrames(2);
  EXPECT_EQ(events.seen,
            (std::vector<std::string>{"AdReceived@3", "WillPresent@4", "WillLeave@4", "DidDismiss@5"}));
}

TEST_F(InterstitialTest, AFailingLoadDeliversAdFailedWithTheMessage) {
  KitSwitches::Current().interstitialFailure = "No fill";
  auto ad = Requested();
  // An empty unit id fails with its own message, even though the switch sets "No fill" for loads
  // at the same time.
  auto unnamed = Requested("");
  world.StepFrames(2);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"AdFailed No fill@1", "AdFailed no ad unit id@1"}));
  EXPECT_FALSE(ad->IsReady());
}

TEST_F(InterstitialTest, ShowWhenNotReadyWarnsAndDeliversNothing) {
  auto ad = Requested();
  // An early Show is dropped, not queued: the load carries on, the ad arrives in frame 1, and it
  // is still ready at the end because nothing used it up.
  ad->Show();  // still loading
  world.StepFrames(3);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"AdReceived@1"}));
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "not ready"));
  EXPECT_TRUE(ad->IsReady());
}

TEST_F(InterstitialTest, ADroppedAdStillDeliversButADestroyedOneDoesNot) {
  // The returned pointer dies at the end of this statement, so the pending load must keep the ad
  // alive until its event is delivered.
  Requested("dropped");  // the game keeps no reference, as when a new request replaces it
  auto destroyed = Requested("destroyed");
  // Destroy comes before the first step, while the load is still pending, and cancels its event.
  destroyed->Destroy();
  world.StepFrames(2);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"AdReceived@1"}));
  EXPECT_EQ(KitLog::Events(), (std::vector<std::string>{"Interstitial.AdReceived unit=dropped"}));
  destroyed->Load(ads::AdRequest{});
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "destroyed"));
}

TEST_F(InterstitialTest, AThrowingHandlerIsLoggedAndLaterEventsStillCome) {
  struct Throwing {
    void Received() { throw std::runtime_error("handler broke"); }
  } throwing;
  // Built by hand because Requested subscribes the recorder first, and here the throwing handler
  // has to come before it.
  auto ad = Interstitial::Create("unit-1");
  ad->AdReceived.Add(&throwing, &Throwing::Received);
  events.Watch(*ad);
  ad->Load(ads::AdRequest{});
  world.Step();
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "handler broke"));
  ASSERT_TRUE(ad->IsReady());
  ad->Show();
  world.StepFrames(2);
  // AdReceived is missing: the exception ended that delivery before the recorder's turn. The ad
  // itself is unharmed and still becomes ready, presents and closes.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"WillPresent@2", "DidDismiss@3"}));
}

}  // namespace
}  // namespace engine::testing
