#pragma once
// The user interface's colour changes as screen lines: a graphic (an image, a text) that a
// cross-fade turns to another colour says so once, when the fade begins, as the player sees it
// set off toward that colour:
//   screen: NAME turns COLOUR    (COLOUR as ColourName names it)
// A fade toward the colour the graphic already shows, or again toward the one last reported (a
// fade restarted every frame), says nothing. Only graphics on active objects count.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/color.h"

namespace engine {

class UiColourChanges {
 public:
  // The lines for the cross-fades running now.
  [[nodiscard]] std::vector<std::string> Update();

 private:
  std::unordered_map<int, Color> reported_;  // per graphic's object: the colour it was last turning to
};

}  // namespace engine
