#pragma once
// Texts of the stage menu and the found items: animator parameters, messages, the found-item tag
// and object names, and the stage menu's timed-invocation name. The keys themselves are in
// pet_care_record.h.

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// The stage menu's information line at start: the stored stage followed by this.
inline constexpr std::string_view StageLogSuffix = " is the current stage";

// Animator bools.
inline constexpr std::string_view StageButtonsBool = "ButtonsShown";  // on each stage button
inline constexpr std::string_view StageHintBool = "HintShown";        // on each stageObjectsB element
inline constexpr std::string_view MessagePopupBool = "MessageOpen";   // on the stage menu's message popup

// Messages shown on the message popup.
inline constexpr std::string_view StageHintNotReadyText = "Finish the bath steps first!";
inline constexpr std::string_view Stage2UnlockFailText = "Stage 2 is already open, or you need 500 coins.";
inline constexpr std::string_view Stage3UnlockFailText = "Stage 3 is already open, or you need 1000 coins.";

// Coins the player must hold (not spend) to unlock stages 2 and 3.
inline constexpr int Stage2UnlockCoins = 500;
inline constexpr int Stage3UnlockCoins = 1000;

// How long the stage hint stays revealed, in scaled seconds.
inline constexpr float StageHintSeconds = 6.0f;
inline constexpr std::string_view RefreshStageMethodName = "RefreshStage";

// Found items: objects with this tag whose name is FoundItemName(n) set FoundItemKey(n).
inline constexpr std::string_view FoundItemTag = "Findable";
inline constexpr int kFoundItems = 10;
inline constexpr std::array<std::string_view, kFoundItems> FoundItemNames = {
    "LostToy1", "LostToy2", "LostToy3", "LostToy4", "LostToy5",
    "LostToy6", "LostToy7", "LostToy8", "LostToy9", "LostToy10"};

// The object name of found item n (1 to 10).
[[nodiscard]] constexpr std::string_view FoundItemName(int n) {
  return FoundItemNames.at(static_cast<std::size_t>(n - 1));
}

}  // namespace game
