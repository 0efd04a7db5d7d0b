#pragma once
// Every text the controller uses: object names it looks up, animator parameters and state
// suffixes, messages and log lines. One name, one text, wherever it is used (other scripts and the
// scenes use these too).

#include <string_view>

namespace game {

// Objects found by name.
inline constexpr std::string_view MainControllerObjectName = "GameController";
inline constexpr std::string_view AdManagerObjectName = "AdManager";
inline constexpr std::string_view MenuSceneName = "Menu";  // also the menu scene's name
inline constexpr std::string_view GameSceneName = "Game";
inline constexpr std::string_view ButtonBarObjectName = "ButtonBar";
inline constexpr std::string_view SharedObjectNameA = "TopBar";
inline constexpr std::string_view SharedObjectNameB = "SidePanel";
inline constexpr std::string_view PetNameLabelName = "PetNameLabel";
inline constexpr std::string_view PetSpotObjectPrefix = "PetSpot";
inline constexpr std::string_view ArrivalObjectNameA = "ArrivalGate";
inline constexpr std::string_view ArrivalObjectNameB = "ArrivalDoor";
inline constexpr std::string_view ResultScreenObjectName = "ResultScreen";

// Tags.
inline constexpr std::string_view CollectibleTag = "Pet";

// Animator parameters.
inline constexpr std::string_view LoadingScreenOpenBool = "LoadingOpen";
inline constexpr std::string_view MainPopupOpenBool = "PopupOpen";
inline constexpr std::string_view RewardPopupOpenBool = "RewardOpen";
inline constexpr std::string_view PetIntroOpenBool = "IntroOpen";
inline constexpr std::string_view HintPointerBool = "HintOpen";
inline constexpr std::string_view DayResultOpenBool = "ResultOpen";
inline constexpr std::string_view PanelBoolA = "PanelIn";
inline constexpr std::string_view PanelBoolB = "BarIn";
inline constexpr std::string_view CompanionIdleBool = "Idle";
inline constexpr std::string_view CompanionWalkBool = "Walk";
inline constexpr std::string_view ArrivalBoolA = "GateOpen";
inline constexpr std::string_view ArrivalBoolB = "DoorOpen";
inline constexpr std::string_view SpeedParam = "Speed";

// Pet animator state suffixes: a pet's state name is its object name followed by one of these.
inline constexpr std::string_view MoveStateSuffix = "_walk";
inline constexpr std::string_view IdleStateSuffix = "_idle";
inline constexpr std::string_view StateSuffixA = "_sit";
inline constexpr std::string_view StateSuffixB = "_sniff";
inline constexpr std::string_view StateSuffixC = "_scratch";
inline constexpr std::string_view StateSuffixD = "_yawn";
inline constexpr std::string_view StateSuffixE = "_wag";
inline constexpr std::string_view RouteAEndStateSuffix = "_eat";
inline constexpr std::string_view RouteBEndStateSuffix = "_drink";
inline constexpr std::string_view TaskDoneStateSuffix = "_happy";

// Names given to new pets.
inline constexpr std::string_view PetName1 = "Buddy";
inline constexpr std::string_view PetName2 = "Max";
inline constexpr std::string_view PetName3 = "Bella";
inline constexpr std::string_view PetName4 = "Charlie";
inline constexpr std::string_view PetName5 = "Luna";
inline constexpr std::string_view PetName6 = "Rocky";
inline constexpr std::string_view PetName7 = "Daisy";

// Messages and formats. Formats take positional placeholders ({0}, {1:00}, ...).
inline constexpr std::string_view DayMessagePrefix = "Day ";
inline constexpr std::string_view DayMessageSuffix = " begins!";
inline constexpr std::string_view NewDayLogText = "a new day for a pet";
inline constexpr std::string_view PetIntroCaption = "Say hello to your new pet";
inline constexpr std::string_view GuestArrivalHintPrefix = "Here comes ";
inline constexpr std::string_view DayCompleteText = "Day complete!";
inline constexpr std::string_view DayNotDoneHintText = "Your pet still needs care today";
inline constexpr std::string_view ProgressFormat = "{0:F0}%";
inline constexpr std::string_view ExperienceFormat = "{0} XP";
inline constexpr std::string_view PlayTimeFormat = "{0:00}:{1:00}:{2:00}";
inline constexpr std::string_view InterstitialShownLogText = "interstitial shown";
inline constexpr std::string_view AdNotReadyLogText = "the coin video is not ready";
inline constexpr std::string_view AdNotReadyText = "No video right now. Try again later!";
inline constexpr std::string_view AdRewardText = "You earned 100 coins!";

// The loading overlay's animator states: hidden (the toggle opens it) and shown (it closes it).
inline constexpr std::string_view LoadingStateA = "LoadingHidden";
inline constexpr std::string_view LoadingStateB = "LoadingShown";

// Start-up and roster errors (each followed by what is missing).
inline constexpr std::string_view NoPetPrefabsErrorText =
    "no pet created: the controller has no pet prefabs; slot ";
inline constexpr std::string_view MissingSceneComponentText = "missing component: ";

}  // namespace game
