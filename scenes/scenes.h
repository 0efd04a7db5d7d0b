#pragma once
// Every scene of the program, in one table: its name, its builder and what `petcare --help` says
// about it. The table is the build order (the first is the start scene); the program registers
// from it and the help lists it. In that order it holds the game's scenes, the demonstration
// families (touch, particles, stock characters, stock utilities) and the task scenes. The game's
// and the task scenes' lines are in scenes.cpp; each demonstration family keeps its lines in its
// folder's table, as it builds and is tested without the game. Adding a scene is one line in one
// of these and its line in the README, which a test compares with the help.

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
