#pragma once
// Scene-content names, messages and animator state suffixes of the presentation helpers,
// declared once. The suffixes the game shares (MoveStateSuffix, IdleStateSuffix, StateSuffixA,
// StateSuffixB, SpeedParam) are the controller's.

#include <string_view>

#include "game/controller/controller_names.h"

namespace tasks {

// The mode buttons' objects (mode 4 has none: its current-button name is MoveStateSuffix).
inline constexpr std::string_view SwitcherButtonName0 = "IdleModeButton";
inline constexpr std::string_view SwitcherButtonName1 = "PlayModeButton";
inline constexpr std::string_view SwitcherButtonName2 = "SitModeButton";
inline constexpr std::string_view SwitcherButtonName3 = "LieModeButton";
inline constexpr std::string_view SwitcherButtonName5 = "TrickModeButton";

// Timed invocations by method name.
inline constexpr std::string_view SwitcherCheckMethodName = "CheckTransition";
inline constexpr std::string_view VolumeStepMethodName = "StepVolume";

// Log lines.
inline constexpr std::string_view SwitcherCheckMessage = "Checking the animation switch";
inline constexpr std::string_view PetNamePrintPrefix = "Showing ";
inline constexpr std::string_view LabelPrintPrefix = "Label reset to ";
inline constexpr std::string_view ShowcaseIdleMessage = "Back to idle";
inline constexpr std::string_view MaterialCycleMessage = "Next material";

// The showcase's camera rig.
inline constexpr std::string_view ShowcaseCameraObjectName = "ShowcaseCameraRig";

// Animator state suffixes of the mode transitions (the state is the dog's name + suffix).
using game::IdleStateSuffix;
using game::MoveStateSuffix;
using game::SpeedParam;
using game::StateSuffixA;
using game::StateSuffixB;
inline constexpr std::string_view SwitchSuffixTo1 = "_play";
inline constexpr std::string_view SwitchSuffixTo3 = "_lie_down";
inline constexpr std::string_view SwitchSuffixTo5 = "_trick";
inline constexpr std::string_view SwitchSuffix1To0 = "_play_end";
inline constexpr std::string_view SwitchSuffix1To2 = "_play_to_sit";
inline constexpr std::string_view SwitchSuffix1To3 = "_play_to_lie";
inline constexpr std::string_view SwitchSuffix1To5 = "_play_to_trick";
inline constexpr std::string_view SwitchSuffix2To1 = "_sit_to_play";
inline constexpr std::string_view SwitchSuffix2To3 = "_sit_to_lie";
inline constexpr std::string_view SwitchSuffix2To5 = "_sit_to_trick";
inline constexpr std::string_view SwitchSuffix3To0 = "_get_up";
inline constexpr std::string_view SwitchSuffix3To1 = "_lie_to_play";
inline constexpr std::string_view SwitchSuffix3To2 = "_lie_to_sit";
inline constexpr std::string_view SwitchSuffix3To5 = "_lie_to_trick";

// The legacy-animated dog's clips: walking, and running toward waypoints 15 and 17.
inline constexpr std::string_view DriverClipA = "walk";
inline constexpr std::string_view DriverClipB = "run";

}  // namespace tasks
