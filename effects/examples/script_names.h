/*
 * Keeps the scripts' fixed texts in one place, as views of string literals that live as long as
 * the program, so that a name used at several points is spelled once.
 */
#pragma once
// The texts the utility scripts use: object names, tags, method names, keys and GUI texts.

#include <string_view>

namespace effects {

// MouseOrbitZoomScript finds its target by this name at Start, so the scene object must be called
// exactly this.
inline constexpr std::string_view OrbitTargetName = "OrbitTarget";
inline constexpr std::string_view PlayerTag = "Player";
// Serves both as the key in RandomRotationRepeater's method table and as the name it passes to
// InvokeRepeating.
inline constexpr std::string_view PickTargetMethodName = "PickTarget";
// Steps CursorPrefabSpawner's selection forward, as the up arrow does.
inline constexpr std::string_view NextPrefabKeyName = "space";
inline constexpr std::string_view MouseXAxisName = "Mouse X";
inline constexpr std::string_view MouseYAxisName = "Mouse Y";
// MouseOrbitZoomScript scales this axis by the current distance; MouseOrbitScript adds it to the
// distance directly.
inline constexpr std::string_view MouseWheelAxisName = "Mouse ScrollWheel";

inline constexpr std::string_view PreviousPageButtonText = "<<";
inline constexpr std::string_view NextPageButtonText = ">>";
inline constexpr std::string_view PageLabelPrefix = "Page ";
inline constexpr std::string_view PageLabelSeparator = " of ";
inline constexpr std::string_view ShowInfoToggleText = "Info";
inline constexpr std::string_view LineSeparator = "\n";
inline constexpr std::string_view InfoTitleText = "Effect";
inline constexpr std::string_view InfoNumberPrefix = " ";
inline constexpr std::string_view InfoCountSeparator = " of ";
inline constexpr std::string_view InfoNamePrefix = "Name: ";
inline constexpr std::string_view InfoNameSuffix = "";
inline constexpr std::string_view InfoChildCountPrefix = ", children: ";
inline constexpr std::string_view InfoMaterialCountPrefix = "Materials: ";
inline constexpr std::string_view InfoShaderPrefix = "Shader: ";
inline constexpr std::string_view InfoSeveralMaterialsNote = " (and more)";
inline constexpr std::string_view InfoTextEnd = "\n";
inline constexpr std::string_view InfoRemovedText = "(Clone)";

}  // namespace effects
