#pragma once
// Plugging the user-interface toolkit into the frame. InstallUi adds three services (adding them
// twice is harmless); it must come after the input snapshot service (the standard host adds that
// first), so routing reads the frame's input:
//   kUiEventsService      FrameStart, after input: the current EventSystem routes pointer events
//   kUiCrossFadesService  AfterUpdate: graphic cross-fades advance by the frame's time
//   kUiLayoutService      Render (after LateUpdate): enabled VerticalLayoutGroups lay out

#include <string_view>

namespace engine {

class Engine;

inline constexpr std::string_view kUiEventsService = "ui.events";
inline constexpr std::string_view kUiCrossFadesService = "ui.crossfades";
inline constexpr std::string_view kUiLayoutService = "ui.layout";

void InstallUi(Engine& engine);

// Forgets every registered event system, running cross-fade and layout group (for test fixtures,
// between worlds).
void ResetUiForTests() noexcept;

}  // namespace engine
