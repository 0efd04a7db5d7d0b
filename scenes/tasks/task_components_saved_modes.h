#pragma once
// The task components scene's parts that act on the save (see task_components_saved_modes.cpp):
//   the follow camera     the training and tracking tasks' follow: while the save's TrackingMode
//                         reads 1 it holds itself inside the tracking box (it starts above it);
//                         while TrainingMode reads 1 it looks at the steered dog and eases
//                         toward its first viewpoint
//   the collectible loop  Collectible0 rides round a loop through its receptacle, whose flag (the
//                         save's Collectible0) reads 1 while it is inside; leaving logs "0"
//   the flag readers      StageFlagReader and PrefsFlagReader, which read the save's BathingMode
//                         and TaskFlag
// The log reports each: "FollowCamera: at (x, y, z)", "Collectible0: in its receptacle, flag 1"
// (or "outside its receptacle, flag 0"), "StageFlagReader: BathingMode 0" and "PrefsFlagReader: TaskFlag 0".

#include <string_view>

namespace scenes {

inline constexpr std::string_view TaskFollowCameraName = "FollowCamera";
inline constexpr std::string_view TaskFlagReadersName = "FlagReaders";

void BuildSavedModeParts();

}  // namespace scenes
