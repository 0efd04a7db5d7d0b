/*
 * Keeps a process-wide ordered list of named scene builders and turns a load by name or by index
 * into a call on the engine. A scene's position in the list is its build index. A load looks the
 * entry up, joins its builder with the closing step and passes the result on, either as a request
 * or as an immediate load. The list and the closing step are function-local statics, so they last
 * until Clear.
 */
#include "platform/scene/scene_manager.h"

#include <fmt/format.h>

#include <vector>

#include "platform/loop/engine.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

struct Entry {
  std::string name;
  SceneRegistry::Builder build;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

SceneRegistry::Builder& ClosingStep() {
  static SceneRegistry::Builder step;
  return step;
}

// The scene's builder followed by the closing step.
SceneRegistry::Builder FullBuild(const Entry& e) {
  // Both functions are copied here, so a later Register, SetClosingStep or Clear does not alter a
  // load already requested. The closing step may be unset, and calling an empty std::function
  // would throw.
  return [build = e.build, step = ClosingStep()] {
    build();
    if (step) step();
  };
}

// The pointer aims into the vector's storage, so it is valid only until the next Register that
// adds an entry, or Clear.
const Entry* At(int index) {
  auto& e = Entries();
  return index >= 0 && index < static_cast<int>(e.size()) ? &e[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

int SceneRegistry::Register(std::string name, Builder build) {
  // Replacing in place keeps indices stable: with A at 0 and B at 1, registering A again returns 0
  // and B stays at 1.
  if (int i = IndexOf(name); i >= 0) {
    Entries()[static_cast<std::size_t>(i)].build = std::move(build);
    return i;
  }
  Entries().push_back(Entry{std::move(name), std::move(build)});
  return static_cast<int>(Entries().size()) - 1;
}

int SceneRegistry::IndexOf(std::string_view name) noexcept {
  auto& e = Entries();
  for (std::size_t i = 0; i < e.size(); ++i)
    if (e[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string SceneRegistry::NameAt(int buildIndex) {
  const Entry* e = At(buildIndex);
  return e ? e->name : std::string();
}

int SceneRegistry::Count() noexcept { return static_cast<int>(Entries().size()); }

void SceneRegistry::SetClosingStep(Builder step) { ClosingStep() = std::move(step); }

void SceneRegistry::Clear() {
  Entries().clear();
  ClosingStep() = nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
  int index = SceneRegistry::IndexOf(name);
  if (index < 0) {
    Debug::LogError(fmt::format(
        "Scene '{}' couldn't be loaded because it has not been added to the build settings", name));
    return;
  }
  LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
  const Entry* e = At(buildIndex);
  if (!e) {
    Debug::LogError(fmt::format("Scene with build index {} couldn't be loaded: the build has {} scenes",
                                buildIndex, SceneRegistry::Count()));
    return;
  }
  Engine::Current().RequestSceneLoad(LoadedScene{e->name, buildIndex, 0}, FullBuild(*e));
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  int index = SceneRegistry::IndexOf(name);
  // An unknown name gives index -1, which At's range check turns into null.
  const Entry* e = At(index);
  if (!e) {
    Debug::LogError(fmt::format(
        "Scene '{}' couldn't be loaded because it has not been added to the build settings", name));
    return false;
  }
  auto build = FullBuild(*e);  // the registry may change while the scene builds
  Engine::Current().LoadSceneNow(LoadedScene{e->name, index, 0}, build);
  return true;
}

Scene SceneManager::GetActiveScene() {
  Engine* engine = Engine::TryCurrent();
  // Without an engine the default Scene has build index -1, so it is not valid and sceneCount
  // gives 0.
  if (!engine) return {};
  return Scene{engine->activeScene().name, engine->activeScene().buildIndex};
}

int SceneManager::sceneCount() noexcept { return GetActiveScene().IsValid() ? 1 : 0; }

Scene SceneManager::GetSceneAt(int index) {
  if (index < 0 || index >= sceneCount())
    throw ArgumentError(fmt::format("Index {} is outside the {} loaded scenes", index, sceneCount()));
  return GetActiveScene();
}

}  // namespace engine
