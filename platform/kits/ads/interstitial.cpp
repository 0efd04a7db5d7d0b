/*
 * Takes one ad through loading, showing and dismissal as a state machine whose results arrive in
 * later frames. Load and Show check the state, move it on at once and give Deliver the member
 * functions to run later; those log an event and raise the matching Event. Destroy and a newer
 * Load do not touch the queue: the check in Deliver makes the outdated steps do nothing.
 */
#include "platform/kits/ads/interstitial.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/kits/kit_delivery.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/runtime/log.h"

namespace engine::ads {

// make_shared needs a public constructor, and the private Key type keeps outside code from naming
// its argument. Ads are thus owned by a shared_ptr, which shared_from_this in Deliver requires.
std::shared_ptr<Interstitial> Interstitial::Create(std::string adUnitId) {
  return std::make_shared<Interstitial>(Key{}, std::move(adUnitId));
}

Interstitial::Interstitial(Key, std::string adUnitId) : adUnitId_(std::move(adUnitId)) {
  KitLog::RecordCall(fmt::format("Interstitial.New unit={}", adUnitId_));
}

// The step runs only while the ad is not destroyed and, for a load result, only for the load
// still under way.
void Interstitial::Deliver(int frames, Step step) {
  // Captures the load number as it is now. After two quick Loads the first step holds 1 while
  // load_ is 2, so only the second reports.
  detail::QueueKitDelivery(frames, [self = shared_from_this(), step, load = load_] {
    if (self->state_ == State::Destroyed || load != self->load_) return;
    (self.get()->*step)();
  });
}

void Interstitial::Load(const AdRequest& /*request*/) {
  KitLog::RecordCall(fmt::format("Interstitial.Load unit={}", adUnitId_));
  if (state_ == State::Destroyed || state_ == State::Showing) {
    Debug::LogWarning(fmt::format("Interstitial.Load refused: the ad of unit '{}' is {}", adUnitId_,
                                  state_ == State::Destroyed ? "destroyed" : "on screen"));
    return;
  }
  const KitSwitches& switches = KitSwitches::Current();
  state_ = State::Loading;
  // Must precede Deliver, which captures the new number.
  ++load_;
  // The outcome is settled here rather than at delivery, and a missing unit id takes precedence
  // over the switch's message.
  failure_ = adUnitId_.empty() ? std::string("no ad unit id") : switches.interstitialFailure.value_or("");
  Deliver(switches.interstitialLoadFrames,
          failure_.empty() ? &Interstitial::FinishLoad : &Interstitial::FailLoad);
}

bool Interstitial::IsReady() const {
  const bool ready = state_ == State::Ready;
  KitLog::RecordCall(fmt::format("Interstitial.IsReady unit={} -> {}", adUnitId_, ready));
  return ready;
}

void Interstitial::Show() {
  if (state_ != State::Ready) {
    KitLog::RecordCall(fmt::format("Interstitial.Show unit={} -> not ready", adUnitId_));
    Debug::LogWarning(fmt::format("Interstitial.Show: the ad of unit '{}' is not ready", adUnitId_));
    return;
  }
  KitLog::RecordCall(fmt::format("Interstitial.Show unit={}", adUnitId_));
  const KitSwitches& switches = KitSwitches::Current();
  state_ = State::Showing;
  Deliver(1, &Interstitial::Present);
  if (switches.adsLeaveApplication) Deliver(1, &Interstitial::Leave);
  // At least one frame separates Present from Dismiss: adScreenFrames of 0 gives 2 frames, and 5
  // gives 6.
  Deliver(1 + std::max(switches.adScreenFrames, 1), &Interstitial::Dismiss);
}

void Interstitial::Destroy() {
  KitLog::RecordCall(fmt::format("Interstitial.Destroy unit={}", adUnitId_));
  state_ = State::Destroyed;
}

void Interstitial::FinishLoad() {
  if (state_ != State::Loading) return;
  // Set before the event is raised, so an AdReceived handler can call Show straight away.
  state_ = State::Ready;
  KitLog::RecordEvent(fmt::format("Interstitial.AdReceived unit={}", adUnitId_));
  AdReceived.Raise();
}

void Interstitial::FailLoad() {
  if (state_ != State::Loading) return;
  state_ = State::Idle;
  // A local copy, because a handler that calls Load again overwrites failure_ while the message is
  // still in use.
  const std::string message = failure_;
  KitLog::RecordEvent(fmt::format("Interstitial.AdFailed unit={} message={}", adUnitId_, message));
  AdFailed.Raise(message);
}

void Interstitial::Present() {
  KitLog::RecordEvent(fmt::format("Interstitial.WillPresent unit={}", adUnitId_));
  WillPresent.Raise();
}

void Interstitial::Leave() {
  KitLog::RecordEvent(fmt::format("Interstitial.WillLeave unit={}", adUnitId_));
  WillLeave.Raise();
}

void Interstitial::Dismiss() {
  // Idle before the event, since Load is refused while Showing and a DidDismiss handler may want
  // the next ad.
  state_ = State::Idle;
  KitLog::RecordEvent(fmt::format("Interstitial.DidDismiss unit={}", adUnitId_));
  DidDismiss.Raise();
}

}  // namespace engine::ads
