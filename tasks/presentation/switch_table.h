#pragma once
// Which animator state suffix a mode change of AnimationSwitcher fades to.
//
// After a clip has played through twice (normalised time >= 2) from idle (previous mode 0), the
// new mode picks its entry state: 1 SwitchSuffixTo1, 2 StateSuffixA, 3 SwitchSuffixTo3,
// 5 SwitchSuffixTo5. Otherwise the pair (previous, new) picks from the transition table:
//
//   previous \ new   0                1                2                3                4   5
//   1                SwitchSuffix1To0 -                SwitchSuffix1To2 SwitchSuffix1To3 1To0
//   SwitchSuffix1To5 2                StateSuffixB     SwitchSuffix2To1 -                SwitchSuffix2To3 B
//   SwitchSuffix2To5 3                SwitchSuffix3To0 SwitchSuffix3To1 SwitchSuffix3To2 - 3To0
//   SwitchSuffix3To5 4 or 5           IdleStateSuffix  SwitchSuffixTo1  StateSuffixA     SwitchSuffixTo3  -
//   SwitchSuffixTo5
//
// A dash, and modes 0 and 4 from idle, settle the mode without a fade.

#include <optional>
#include <string_view>

namespace tasks {

struct SwitchStep {
  enum class Kind {
    Fade,    // cross-fade to the suffix's state and settle the mode
    Settle,  // no fade; the new mode becomes the previous one
    Wait,    // from idle before the clip has played twice: the press stays pending
    None,    // nothing happens (a previous mode outside 0..5)
  };
  Kind kind = Kind::None;
  std::string_view suffix;
};

// The step for a change from `previousMode` to `mode` when the current clip is at
// `normalizedTime`.
[[nodiscard]] SwitchStep SwitchFor(int previousMode, int mode, float normalizedTime);

}  // namespace tasks
