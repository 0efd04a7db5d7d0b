#pragma once
// One scene of the program's table (scenes.h): its name, its builder and what `petcare --help`
// says about it.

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

// Registers `scene` with the engine's scene registry under its name; a scene that does not
// announce itself logs "scene loaded: NAME" first.
void RegisterScene(const SceneEntry& scene);

}  // namespace scenes
