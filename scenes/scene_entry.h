#pragma once
// One scene of the program's table (scenes.h): its name, its builder and what `petcare --help`
// says about it; a family's lines that the help lists under the same words; and the registration
// of a family's lines of that table.

#include <array>
#include <cstddef>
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

// A scene of a family whose scenes the help lists together under one text.
struct SceneLine {
  std::string_view name;
  void (*build)();
};

// A family's lines of the table, in the order of `lines`, each with `about`:
//   constexpr SceneLine kLines[] = {{NameA, BuildA}, {NameB, BuildB}};
//   constexpr auto kScenes = SceneGroup("the family's scenes", kLines);
template <std::size_t N>
[[nodiscard]] constexpr std::array<SceneEntry, N> SceneGroup(std::string_view about,
                                                             const SceneLine (&lines)[N]) {
  std::array<SceneEntry, N> entries{};
  for (std::size_t i = 0; i < N; ++i) entries[i] = {lines[i].name, lines[i].build, about};
  return entries;
}

// Registers each of `scenes` in turn with the engine's scene registry under its name, after those
// registered before; a scene that does not announce itself logs "scene loaded: NAME" first.
// Registering a name again keeps its index.
void RegisterScenes(std::span<const SceneEntry> scenes);

}  // namespace scenes
