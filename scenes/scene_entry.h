#pragma once
// One scene of the program's table (scenes.h): its name, its builder and what `petcare --help`
// says about it; and the registration of a family's lines of that table.

#include <span>
#include <string_view>

namespace scenes {

struct SceneEntry {
  std::string_view name;
  void (*build)();
  // What the help says about it; scenes that follow one another with the same words are listed
  // together under them.
  std::string_view about;
  // The game's scenes write their "scene loaded: NAME" line themselves; the others get it from
  // their registration, before their build logs anything.
  bool announcesItself = false;
};

// Registers each of `scenes` in turn with the engine's scene registry under its name, after those
// registered before; a scene that does not announce itself logs "scene loaded: NAME" first.
// Registering a name again keeps its index.
void RegisterScenes(std::span<const SceneEntry> scenes);

}  // namespace scenes
