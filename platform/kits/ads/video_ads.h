#pragma once
// Stand-in for the video-advertisement service: full-screen videos by placement, with the result
// of each show handed to a callback in a later frame (main thread).
//
//   Initialize   starts the service for a game id; it is up from the next kit frame. A second
//                call is recorded and ignored; an empty game id is refused with a warning.
//   IsReady      true while the service is up, the placement id is not empty, no show is under
//                way and KitSwitches::videoReady is set.
//   Show         plays the placement: after KitSwitches::adScreenFrames frames and
//                KitSwitches::videoPlaySeconds the callback gets KitSwitches::videoShowResult; the
//                screen shows the video meanwhile (video_screen.h). Showing while not ready gives
//                Failed, a frame later.
// The callback may run after the object that asked for the show is gone: capture a Ref, not a
// raw `this`.

#include <functional>
#include <string>
#include <string_view>

namespace engine::ads {

// The service's show-result codes.
enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;  // may be empty: the result is only recorded
};

class VideoAds {
 public:
  VideoAds() = delete;

  static void Initialize(std::string_view gameId, bool testMode);
  [[nodiscard]] static bool isInitialized();
  [[nodiscard]] static bool IsReady(std::string_view placementId);
  static void Show(std::string_view placementId, ShowOptions options);

  // Test mode as passed to Initialize.
  [[nodiscard]] static bool testMode();

  // Called by ResetKitsForTests.
  static void ResetForTests();
};

}  // namespace engine::ads
