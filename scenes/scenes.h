#pragma once
// Every scene of the program, in one table: its name, its builder and what `petcare --help` says
// about it. The table is the build order (the first is the start scene); the program registers
// from it and the help lists it, so adding a scene is one line in the table (the demonstrations'
// lines are in demo_scenes.cpp) and its line in the README, which a test compares with the help.

#include <span>
#include <string>

#include "scenes/scene_entry.h"

namespace scenes {

[[nodiscard]] std::span<const SceneEntry> SceneTable();

// Registers each scene with the engine's scene registry; safe to call more than once.
void RegisterScenes();

// The help's section on the scenes, from the table: a title line, then the groups, each line
// ending with a newline.
[[nodiscard]] std::string SceneHelpText();

}  // namespace scenes
