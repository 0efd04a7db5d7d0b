#pragma once
// The literals of the stock utility behaviours: object, method and message names and log texts.

#include <string_view>

namespace stock {

// Motion and physics utilities.
inline constexpr std::string_view DraggerObjectName = "Rigidbody dragger";
inline constexpr std::string_view DragRoutineName = "DragObject";
inline constexpr std::string_view ResetDoneMessageName = "ResetDone";

// Timed, activation and display utilities.
inline constexpr std::string_view DestroyNowMethodName = "DestroyNow";
inline constexpr std::string_view StoppingLogPrefix = "Stopping particle effect on ";
inline constexpr std::string_view ParticlesStoppedMessageName = "ParticlesStopped";
inline constexpr std::string_view FpsFormat = "{0} FPS";
inline constexpr std::string_view RendererCountText = " renderers found";
inline constexpr std::string_view SlotSwapTextA = "Swapping the material of ";
inline constexpr std::string_view SlotSwapTextB = " slot ";
inline constexpr std::string_view SlotSwapTextC = " for ";
inline constexpr std::string_view SlotsReplacedText = " material slots replaced";
inline constexpr std::string_view MaterialsCreatedText = " materials created";
inline constexpr std::string_view NameShaderSeparator = " using ";
inline constexpr std::string_view SwapArrowText = " became ";
inline constexpr std::string_view SummaryLineEnd = ".";

}  // namespace stock
