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
// The loading overlay is a curtain over the view: true lifts it off, false lets it cover the view.
inline constexpr std::string_view LoadingScreenOpenBool = "LoadingLift";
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

// The loading overlay's animator states: covering the view (the toggle lifts it) and lifted off
// it (the toggle lets it cover the view again).
inline constexpr std::string_view LoadingStateA = "LoadingCovers";
inline constexpr std::string_view LoadingStateB = "LoadingLifted";

// Start-up and roster errors (each followed by what is missing).
inline constexpr std::string_view NoPetPrefabsErrorText =
    "no pet created: the controller has no pet prefabs; slot ";

// Care items and bath tools: the draggable items' object names (also the argument their drag
// events pass). Care item A's name is CareItemAName (pet_care_record.h), also its key prefix.
// The spots of items A and B are named item name + slot index.
inline constexpr std::string_view CareItemBName = "CareItemB";
inline constexpr std::string_view CareItemCName = "CareItemC";
inline constexpr std::string_view CareItemDName = "CareItemD";
inline constexpr std::string_view DragTaskToolName = "DragTool";
inline constexpr std::string_view BathToolAName = "BathToolA";
inline constexpr std::string_view BathToolBName = "BathToolB";
inline constexpr std::string_view BathToolCName = "BathToolC";
inline constexpr std::string_view BathToolDName = "BathToolD";
// Tags of the care-item spots and the bath pet's zones (the task tick's pointer ray reads them).
inline constexpr std::string_view CareItemASpotTag = "CareSpotA";
inline constexpr std::string_view CareItemBSpotTag = "CareSpotB";
inline constexpr std::string_view BathZoneTagA = "BathZoneA";
inline constexpr std::string_view BathZoneTagB = "BathZoneB";
inline constexpr std::string_view BathZoneTagC = "BathZoneC";
// Animator parameters: the task panel, the bath items panel, the bath pet's cheer.
inline constexpr std::string_view PanelBoolC = "TaskPanelIn";
inline constexpr std::string_view ItemsPanelBool = "ItemsIn";
inline constexpr std::string_view TaskBoolA = "Cheer";
inline constexpr std::string_view CareItemCHintText = "Drop the brush on your pet to start grooming";
inline constexpr std::string_view BathHalfwayTextA = "Halfway there! Keep scrubbing";
inline constexpr std::string_view BathHalfwayTextB = "Halfway there! Keep rinsing";
inline constexpr std::string_view BathHalfwayTextD = "Halfway there! Keep drying";

// Task starters, task tick and end. The interface switches are objects found by name whose
// animator bool slides them in (true) or out (false); the training button's object and bool, and
// the bathing and tracking buttons' bools, are the texts of the mode keys (pet_care_record.h).
inline constexpr std::string_view BathingButtonName = "BathingButton";
inline constexpr std::string_view TrackingButtonName = "TrackingButton";
inline constexpr std::string_view SharedPanelName = "SharedPanel";  // object and bool
// The pet-animation task's area objects and bools: prefix + area index.
inline constexpr std::string_view AreaObjectPrefix = "AnimationArea";
inline constexpr std::string_view AreaBoolPrefix = "AnimationOn";
inline constexpr std::string_view TrainingExtraObjectName = "TrainingExtra";
// The two highlight rings of a picked area (object prefix + index, bool prefix + index).
inline constexpr std::string_view IndexedObjectPrefixA = "AreaRingA";
inline constexpr std::string_view IndexedNamePrefixA = "RingAOn";
inline constexpr std::string_view IndexedObjectPrefixB = "AreaRingB";
inline constexpr std::string_view IndexedNamePrefixB = "RingBOn";
inline constexpr std::string_view RouteResultObjectName = "RouteResult";
inline constexpr std::string_view PetCardBool = "CardOpen";
inline constexpr std::string_view TaskBoolB = "RouteResultOpen";
// Tags and names the task tick's pointer ray compares: a pet's touchable part, the slot's three
// spots (children 3, 4 and 5 of its slot set).
inline constexpr std::string_view PetPartTag = "PetPart";
inline constexpr std::string_view SlotMarkerTag = "SlotSpot";
inline constexpr std::string_view SlotMarkerName3 = "SpotA";
inline constexpr std::string_view SlotMarkerName4 = "SpotB";
inline constexpr std::string_view SlotMarkerName5 = "SpotC";
// The pet's state while the drag task's tool is over it.
inline constexpr std::string_view DragReactionStateSuffix = "_purr";
inline constexpr std::string_view EnergyEmptyText = "Your pet is too tired for that. Let it rest!";
// Operations run by name after the task steps: the energy message goes after 3 s; the task
// buttons return 5 s after a bath or training is left; the drag-task mark follows the drag view
// 1.5 s behind; the random task hint is re-armed 1 s after an area is left; the loading overlay
// closes after the tracking task's end and the training result.
inline constexpr std::string_view AfterEnergyHintInvokeName = "HideEnergyHint";
inline constexpr std::string_view AfterModeExitInvokeName = "ShowTaskButtons";
inline constexpr std::string_view DragViewInvokeName = "SetDragTaskModeIndicator";
inline constexpr std::string_view AfterAreaExitInvokeName = "UnlockTaskHint";
inline constexpr std::string_view AfterTaskEndInvokeName = "ToggleLoadingPanel";

// Tutorial, task hints and pet switching. The prompts go on the hint pointer's text.
inline constexpr std::string_view WelcomeTextA = "Welcome home! ";
inline constexpr std::string_view WelcomeTextB = "A new friend has come to live with you.";
inline constexpr std::string_view PetIntroTextA = "Meet ";
inline constexpr std::string_view PetIntroTextB = ", your very own pet!";
inline constexpr std::string_view TutorialTapText = "Tap Next to look around your pet's home";
inline constexpr std::string_view TutorialText3 = "This is where your pets live. Each one has its own corner";
inline constexpr std::string_view TutorialText4 = "Your level, the day and your coins are shown up here";
inline constexpr std::string_view TutorialText5 = "Now tap your pet to visit it";
inline constexpr std::string_view TutorialText7 = "Here you look after your pet";
inline constexpr std::string_view TutorialText8 = "Watch its energy: every task makes it a little more tired";
inline constexpr std::string_view TutorialText9 = "Open the pet card to see how your pet is doing";
inline constexpr std::string_view TutorialText10 =
    "These bars show your pet's care. Close the card when you are done";
inline constexpr std::string_view TutorialText11 = "Use the task buttons to train and bathe your pet";
inline constexpr std::string_view TutorialText12 = "Drag food and water to your pet's bowls";
inline constexpr std::string_view TutorialText13 = "Care for every need to complete your pet's day";
inline constexpr std::string_view TutorialText14 = "Welcome to the pet shop";
inline constexpr std::string_view TutorialText15 = "Here you can adopt more pets with your coins";
inline constexpr std::string_view TutorialText16 = "Every pet you adopt gets a corner of its own";
inline constexpr std::string_view TutorialText17 = "Leave the shop to return to your pets";
// The task buttons' hint pulses, the information popup's bool.
inline constexpr std::string_view TrainingButtonHintBool = "TrainingHint";
inline constexpr std::string_view BathingButtonHintBool = "BathingHint";
inline constexpr std::string_view InfoPopupBool = "InfoOpen";
// The panel the pet switch slides with PanelBoolC: the controller's task panel.
inline constexpr std::string_view PanelCObjectName = "TaskPanel";

}  // namespace game
