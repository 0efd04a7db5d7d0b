/*
 * Keeps one process-wide service state and turns each call into a log line plus a result queued
 * for a later kit frame. Initialize marks the service as starting, and its queued entry makes it
 * initialized. Show tests the state, marks a show under way, opens the video screen and queues the
 * result, whose delivery undoes both before the game's callback runs.
 */
#include "platform/kits/ads/video_ads.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "platform/kits/ads/video_screen.h"
#include "platform/kits/kit_delivery.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/runtime/log.h"

namespace engine::ads {
namespace {

struct VideoService {
  bool starting = false;
  bool initialized = false;
  bool testMode = false;
  bool showing = false;
};

VideoService& Service() {
  static VideoService service;
  return service;
}

// The check without a log line, shared by IsReady and Show, so a Show adds no IsReady line to the
// call record.
bool Ready(std::string_view placementId) {
  const VideoService& service = Service();
  return service.initialized && !service.showing && !placementId.empty() && KitSwitches::Current().videoReady;
}

// endsShow is false for a refused show: its Failed result may arrive while another video plays,
// and must not end that one.
void DeliverResult(int frames, double seconds, std::string placementId, ShowResult result,
                   std::function<void(ShowResult)> callback, bool endsShow) {
  detail::QueueKitDelivery(
      frames,
      [placementId = std::move(placementId), result, callback = std::move(callback), endsShow] {
        // Cleared before the callback, so the callback can call Show again at once. Cleared
        // afterwards, that second show would be refused as not ready.
        if (endsShow) {
          Service().showing = false;
          CloseVideoScreen();
        }
        KitLog::RecordEvent(
            fmt::format("VideoAds.ShowResult placement={} result={}", placementId, static_cast<int>(result)));
        if (callback) callback(result);
      },
      seconds);
}

}  // namespace

void VideoAds::Initialize(std::string_view gameId, bool testMode) {
  KitLog::RecordCall(fmt::format("VideoAds.Initialize gameId={} testMode={}", gameId, testMode));
  VideoService& service = Service();
  if (service.starting || service.initialized) return;
  if (gameId.empty()) {
    Debug::LogWarning("VideoAds.Initialize refused: the game id is empty");
    return;
  }
  service.starting = true;
  service.testMode = testMode;
  detail::QueueKitDelivery(1, [gameId = std::string(gameId)] {
    VideoService& s = Service();
    // After ResetForTests an entry still queued finds starting false and leaves the service down.
    if (!s.starting) return;
    s.starting = false;
    s.initialized = true;
    KitLog::RecordEvent(fmt::format("VideoAds.Initialized gameId={}", gameId));
  });
}

bool VideoAds::isInitialized() { return Service().initialized; }

bool VideoAds::testMode() { return Service().testMode; }

bool VideoAds::IsReady(std::string_view placementId) {
  const bool ready = Ready(placementId);
  KitLog::RecordCall(fmt::format("VideoAds.IsReady placement={} -> {}", placementId, ready));
  return ready;
}

void VideoAds::Show(std::string_view placementId, ShowOptions options) {
  if (!Ready(placementId)) {
    KitLog::RecordCall(fmt::format("VideoAds.Show placement={} -> not ready", placementId));
    Debug::LogWarning(fmt::format("VideoAds.Show: placement '{}' is not ready", placementId));
    DeliverResult(1, 0.0, std::string(placementId), ShowResult::Failed, std::move(options.resultCallback),
                  false);
    return;
  }
  KitLog::RecordCall(fmt::format("VideoAds.Show placement={}", placementId));
  const KitSwitches& switches = KitSwitches::Current();
  Service().showing = true;
  OpenVideoScreen();
  // The switches are read now, so changing them during the video does not alter its result. With 1
  // frame and 30 seconds, the result comes at the first kit frame that meets both.
  DeliverResult(std::max(switches.adScreenFrames, 1), switches.videoPlaySeconds, std::string(placementId),
                switches.videoShowResult, std::move(options.resultCallback), true);
}

void VideoAds::ResetForTests() {
  Service() = VideoService{};
  CloseVideoScreen();
}

}  // namespace engine::ads
