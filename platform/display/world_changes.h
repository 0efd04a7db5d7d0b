#pragma once
// The world's changes as screen lines, once per change, never per frame (see world_view.h):
//   screen: LABEL at X Y         a labelled object shows at a new place: once it has come to rest
//                                (within kRestPixels for kRestSeconds) for the first time, or
//                                more than kMovePixels from where it was last reported; a
//                                followed one also on its way, when first seen and then at most
//                                once every kFollowSeconds
//   screen: LABEL turns COLOUR   its colour changed after it was reported
//   screen: LABEL gone           a reported object went away (destroyed, hidden, off screen)
//   screen: NAME: "TEXT"         a 3-D text label appeared or changed (escaped, printable)
// Gone lines first, then the rest in the order of the view. A moving object says nothing until it
// rests, so a walk is one line where it ends, unless the player has to follow it.

#include <string>
#include <vector>

#include "platform/display/world_view.h"

namespace engine {

class WorldChanges {
 public:
  static constexpr long kRestPixels = 2;
  static constexpr float kRestSeconds = 0.25f;
  static constexpr long kMovePixels = 12;
  static constexpr float kFollowSeconds = 1.0f;

  // The lines for `now`, seen at `seconds` of unscaled time.
  [[nodiscard]] std::vector<std::string> Update(const WorldView& now, float seconds);
  // Whether every object is reported where it rests, by the label it has: then Update with the
  // view it was last given says nothing and changes nothing, whatever the time.
  [[nodiscard]] bool Settled() const;

 private:
  struct Tracked {
    int id = 0;
    std::string label;
    ScreenPoint resting;  // where it has stood since restingSince
    float restingSince = 0.0f;
    bool reported = false;
    ScreenPoint reportedAt;
    float reportedSince = 0.0f;
    std::string reportedLabel;
    std::string colour;
  };
  std::vector<Tracked> tracked_;
  std::vector<WorldText> texts_;
};

}  // namespace engine
