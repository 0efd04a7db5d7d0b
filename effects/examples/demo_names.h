/*
 * Holds the text pieces that the demonstration scripts join into on-screen lines, together with
 * the axis and method names they look things up by. Most pieces carry their own spaces,
 * punctuation or line breaks, because the callers concatenate them without adding any. Changing a
 * piece therefore changes the layout of the line built from it.
 */
#pragma once
// The texts of the demonstration scenes' scripts: the scene switcher's labels, the source-mode
// labels, the device and frame-rate parts, and the settings holder's name.

#include <string_view>

#include "effects/examples/script_names.h"

namespace effects {

inline constexpr std::string_view SceneLabelSuffix = " scene";
inline constexpr std::string_view DeviceTextPlaceholder = "Device: ...";
inline constexpr std::string_view FrameRateTextPlaceholder = "FPS: ...";
inline constexpr std::string_view LabelSeparator = " - ";
// Used twice: between a system's name and its particle count, and after the refresh rate in the
// device text.
inline constexpr std::string_view ListSeparator = ": ";
inline constexpr std::string_view SystemLineEnd = "\n";
// With the next two pieces this gives, for example, "Total: 1500 particles in 2 systems".
inline constexpr std::string_view TotalParticlesPrefix = "Total: ";
inline constexpr std::string_view SystemCountPrefix = " particles in ";
inline constexpr std::string_view TotalsSuffix = " systems";
inline constexpr std::string_view FrameRatePrefix = "FPS: ";
inline constexpr std::string_view FrameRateMaxPrefix = " - max ";
inline constexpr std::string_view FrameRateMinPrefix = " - min ";
// One decimal place: 59.94 is shown as 59.9.
inline constexpr std::string_view FrameRateFormat = "{:.1f}";
// Opens the bracket that the processor count suffix closes.
inline constexpr std::string_view ProcessorTypeSuffix = " (";
inline constexpr std::string_view ProcessorCountSuffix = " cores), ";
inline constexpr std::string_view MemorySizeSuffix = " MB memory\n";
inline constexpr std::string_view ScreenWidthSuffix = " x ";
inline constexpr std::string_view ScreenHeightSuffix = " pixels, refresh rate ";
inline constexpr std::string_view GraphicsMemorySuffix = " MB graphics memory";

inline constexpr std::string_view StateModeLabel = "state";
inline constexpr std::string_view TransformModeLabel = "transform";
inline constexpr std::string_view MeshModeLabel = "mesh";
inline constexpr std::string_view SkinnedMeshModeLabel = "skinned mesh";
inline constexpr std::string_view ScriptModeLabel = "script";
inline constexpr std::string_view EventTargetModeLabel = "event target";
inline constexpr std::string_view PaintModeLabel = "paint";
inline constexpr std::string_view ProjectionModeLabel = "projection";

// The input axes the axis rotator reads (the engine's default axes).
inline constexpr std::string_view HorizontalAxisName = "Horizontal";
inline constexpr std::string_view VerticalAxisName = "Vertical";

// Both the method table entry and the repeating call use this constant, so the two cannot drift
// apart.
inline constexpr std::string_view BuildLabelMethodName = "BuildLabel";
inline constexpr std::string_view FadeGraphicMethodName = "FadeGraphic";
inline constexpr std::string_view DemoSettingsName = "Particle demo settings";

}  // namespace effects
