#pragma once
// Every text the task scripts use: preference keys of the training course, object names, tags,
// animator parameters and states, method names called by name, log and interface texts. The texts
// the task scripts share with the controller (mode keys, the controller's object, its animator
// bools, the pet state suffixes) are the controller's (pet_care_record.h, controller_names.h).

#include <string_view>

#include "game/common/pet_care_record.h"
#include "game/controller/controller_names.h"
#include "tasks/cameras/camera_names.h"

namespace tasks {

using game::CollectibleTag;
using game::IdleStateSuffix;
using game::MainControllerObjectName;
using game::MoveStateSuffix;
using game::SharedPanelName;
using game::SpeedParam;
using game::TaskBoolA;
using game::TaskBoolB;

// --- preference keys of the training course (ints)
inline constexpr std::string_view CourseCommandKey = "CourseCommand";  // 0 none, 1 walk, 2 jump, 3 trot
inline constexpr std::string_view RouteStartedKey = "RouteStarted";    // 1 once a route has started
inline constexpr std::string_view PrefsFlagKey = "TaskFlag";           // read by nothing

// --- objects found by name (and PetHolderName, whose child 0 is the training dog)
inline constexpr std::string_view FinishLookTargetName = "FinishLookTarget";
inline constexpr std::string_view CourseParentName = "CourseParent";
inline constexpr std::string_view HurdleSpawnerName = "HurdleSpawner";
inline constexpr std::string_view CheckpointSoundName = "CheckpointSound";
inline constexpr std::string_view FinishLineName = "FinishLine";
inline constexpr std::string_view SwapTargetName = "SwapTarget";

// --- the pick: object names (slot i: PetObjectName + i and CollectibleName + i)
inline constexpr std::string_view PetObjectNamePrefix = "PetArea";
// A collectible, its receptacle and its preference key share this name + i (never
// CollectibleFoundKeyPrefix + i, the controller's key).
inline constexpr std::string_view CollectibleNamePrefix = "Collectible";
inline constexpr std::string_view GroupPickName = "GroupArea";
inline constexpr std::string_view WalkPickName = "WalkArea";
// The engine's virtual button the pick reads (mouse button 0, or the primary touch).
inline constexpr std::string_view PickButtonName = "Fire1";

// --- tags
using game::SelectedPetKey;  // also the tag of the pets' pick areas
inline constexpr std::string_view TrotCommandTag = "TrotCommand";
inline constexpr std::string_view JumpName = "Jump";  // a tag and a state suffix
inline constexpr std::string_view CheckpointTag = "Checkpoint";
inline constexpr std::string_view FinishTag = "Finish";
inline constexpr std::string_view PlayerTag = "Player";

// --- animator parameters and state suffixes (the state is the dog's object name + suffix)
inline constexpr std::string_view RunStateSuffix = "_run";
inline constexpr std::string_view TrotStateSuffix = "_trot";
inline constexpr std::string_view FinishStateSuffix = "_finish";
inline constexpr std::string_view BackStateSuffix = "_back";
inline constexpr std::string_view WalkBlendParam = "WalkBlend";  // float
inline constexpr std::string_view PoseParam = "Pose";            // int

// --- methods called by name
inline constexpr std::string_view ShowResultMethodName = "ShowResult";
inline constexpr std::string_view CourseResultMethodName = "ShowCourseResult";
inline constexpr std::string_view ShowRendererMethodName = "ShowRenderer";
// The task scene controller's timed calls: the dog's panels 1 s after a pick (the same text as
// the controller's method of that name), the hint, and the focus layouts.
inline constexpr std::string_view DelayedCallName = "ShowTaskHint";  // the controller's method ShowTaskHint
inline constexpr std::string_view HintCallName = "ShowHintA";
inline constexpr std::string_view FocusCallName = "ClosePetPanels";

// --- the legacy clip of the tracking object
inline constexpr std::string_view TrackAnimationName = "Track";

// --- interface texts and formats (positional placeholders)
inline constexpr std::string_view CountdownFormat = "{0}";
inline constexpr std::string_view WholeSecondsFormat = "{0}";
inline constexpr std::string_view CountdownGoText = "Go!";
inline constexpr std::string_view CountdownGoTextAlt = "Run!";
inline constexpr std::string_view ResultCountSuffix = " hurdles";
inline constexpr std::string_view ResultLinePrefix = "Your pet cleared ";
inline constexpr std::string_view ResultLineSuffix = " of 10 hurdles";
inline constexpr std::string_view CourseFailedText = "Hurdles missed";
inline constexpr std::string_view CourseFailedLinePrefix = "Your pet passed only ";
inline constexpr std::string_view HintTextA = "Tap a task to play with your pet";
inline constexpr std::string_view HintTextB = "Your pet is ready for a walk";

// --- log texts
inline constexpr std::string_view CourseFinishedLogText = "training course finished";
inline constexpr std::string_view MarkerLogSeparator = " markers, index ";
inline constexpr std::string_view CheckpointCountLogPrefix = "checkpoints counted: ";
inline constexpr std::string_view CheckpointNumberLogPrefix = "checkpoint entered: ";
inline constexpr std::string_view MissingGestureTargetText = "no stroke gesture player to configure";

}  // namespace tasks
