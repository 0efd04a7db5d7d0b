#pragma once
// The task components scene: the small task and camera scripts that the game scene does not
// carry, each on its own objects so that each can be seen at work (the log reports what they
// change; see task_components_scene.cpp for the layout).
//   the selected slot's dog     appears at DogMarker (SelectedPet picks one of ten slot dogs)
//   the checkpoint              numbered collectibles circle through it; it counts them in order
//   the spinner                 a mouse drag on it spins it (above the screen centre)
//   the stroke surface          at the screen centre: a stroke matching its V turns it green,
//                               another red (the stroke player on the main camera scores it)
//   the steered dog             the move joystick at the bottom left steers it (see
//                               task_components_steering.h)
//   the screen fade             a full-screen image; a click fades it from black
//   the backdrop                fitted to the main camera's view
//   the child group             a parent that visits its children
//   the map camera              orthographic: one finger pans it, two pinch, twist and zoom it
//   the look-around rig         a moving touch turns it, scaled by its player camera's view
//   the follow camera, the collectible loop and the flag readers act on the save (see
//                               task_components_saved_modes.h)

#include <string_view>

#include "platform/math/vector.h"

namespace scenes {

inline constexpr std::string_view TaskComponentsSceneName = "TaskComponents";

inline constexpr std::string_view TaskDogMarkerName = "DogMarker";
inline constexpr std::string_view TaskDogSpawnerName = "DogSpawner";
inline constexpr std::string_view TaskSlotDogPrefix = "SlotDog";  // + the slot, 0 to 9
inline constexpr std::string_view TaskCheckpointName = "Checkpoint";
inline constexpr std::string_view TaskSpinnerName = "Spinner";
inline constexpr std::string_view TaskStrokeSurfaceName = "StrokeSurface";
inline constexpr std::string_view TaskScreenFadeName = "ScreenFade";
inline constexpr std::string_view TaskBackdropName = "Backdrop";
inline constexpr std::string_view TaskChildGroupName = "ChildGroup";
inline constexpr std::string_view TaskMapCameraName = "MapCamera";
inline constexpr std::string_view TaskLookAroundRigName = "LookAroundRig";

// Where the spinner is on the screen (pixels, origin bottom left).
inline constexpr engine::Vector2 kTaskSpinnerScreenPoint{512.0f, 634.0f};
// The number of slot dogs, one per pet slot.
inline constexpr int kTaskSlotDogs = 10;

void BuildTaskComponentsScene();

}  // namespace scenes
