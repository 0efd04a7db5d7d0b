#pragma once
// Stand-in for the ad network's interstitial: one full-screen ad for one ad unit. The game makes a
// fresh one for every request (Create) and holds it by shared pointer; the kit holds it too while
// it has results on the way, so an ad the game has dropped still delivers them, as on the device.
//
// Every result comes as one of the object's events, at the start of a later frame (main thread):
//   Load(request)  after KitSwitches::interstitialLoadFrames frames: AdReceived (now ready), or
//                  AdFailed(message) when KitSwitches::interstitialFailure is set or the ad unit
//                  id is empty. A new Load replaces a load still under way. Refused (warning)
//                  while the ad shows or after Destroy.
//   Show()         when ready: next frame WillPresent (then WillLeave if
//                  KitSwitches::adsLeaveApplication), and KitSwitches::adScreenFrames frames later
//                  DidDismiss. IsReady is false from the Show on. Not ready: a warning, nothing.
//   Destroy()      drops every pending result; later Load and Show are refused with a warning.
// Handlers follow engine Event rules and must stay valid while results are on the way; each
// delivery runs guarded, so a throwing handler ends that one delivery.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/kits/ads/ad_request.h"
#include "platform/runtime/event.h"

namespace engine::ads {

class Interstitial : public std::enable_shared_from_this<Interstitial> {
  struct Key {
    explicit Key() = default;
  };

 public:
  [[nodiscard]] static std::shared_ptr<Interstitial> Create(std::string adUnitId);
  Interstitial(Key, std::string adUnitId);
  Interstitial(const Interstitial&) = delete;
  Interstitial& operator=(const Interstitial&) = delete;

  Event<> AdReceived;
  Event<const std::string&> AdFailed;  // the network's failure message
  Event<> WillPresent;
  Event<> DidDismiss;
  Event<> WillLeave;

  void Load(const AdRequest& request);
  // Loaded and not yet shown.
  [[nodiscard]] bool IsReady() const;
  void Show();
  void Destroy();

  [[nodiscard]] const std::string& adUnitId() const noexcept { return adUnitId_; }

 private:
  enum class State { Idle, Loading, Ready, Showing, Destroyed };
  using Step = void (Interstitial::*)();

  void Deliver(int frames, Step step);
  void FinishLoad();
  void FailLoad();
  void Present();
  void Leave();
  void Dismiss();

  std::string adUnitId_;
  std::uint64_t load_ = 0;  // the load under way; an older load's result is dropped
  std::string failure_;     // of the load under way; empty: it succeeds
  State state_ = State::Idle;
};

}  // namespace engine::ads
