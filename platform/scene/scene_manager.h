#pragma once
// Scenes: builder functions registered by name, in build order (the first registered has build
// index 0). Loading replaces every object but the survivors at the end of the current frame;
// statics keep their values. A name or index the build does not hold is an error line and nothing
// is loaded.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct Scene {
  std::string name;
  int buildIndex = -1;
  [[nodiscard]] bool IsValid() const noexcept { return buildIndex >= 0; }
};

class SceneRegistry {
 public:
  using Builder = std::function<void()>;
  // Adds a scene at the end of the build list; a second registration of a name replaces the
  // builder and keeps the index. Returns the build index.
  static int Register(std::string name, Builder build);
  [[nodiscard]] static int IndexOf(std::string_view name) noexcept;
  [[nodiscard]] static std::string NameAt(int buildIndex);
  [[nodiscard]] static int Count() noexcept;
  // A step every scene's build ends with: it runs after the scene's own builder, inside the same
  // build, so what it creates wakes with the scene. None until set; setting it again replaces it.
  static void SetClosingStep(Builder step);
  // Forgets every scene and the closing step.
  static void Clear();
};

struct SceneManager {
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  // Loads at once, outside a frame (the program's first scene, tests).
  static bool LoadSceneNow(std::string_view name);
  [[nodiscard]] static Scene GetActiveScene();
  // The loaded scenes: one at a time here, the active one (none before the first load).
  [[nodiscard]] static int sceneCount() noexcept;
  // The loaded scene at `index`; throws ArgumentError outside [0, sceneCount).
  [[nodiscard]] static Scene GetSceneAt(int index);
  [[nodiscard]] static int sceneCountInBuildSettings() noexcept { return SceneRegistry::Count(); }
};

}  // namespace engine
