#pragma once
// DemoSceneSwitcher frames a particle demonstration scene: it shows the scene's title with the
// engine's version, the listed systems with their particle counts and source modes, the totals,
// device information and the frame rate (current, highest, lowest), and loads the next scene of
// the demonstration build on a click, a touch that began this frame, or the Return key.
//
// Timeline: Start waits three frames, then completes the title and the scene and device texts,
// rebuilds the system list at once and every second of game time (BuildLabel, by name), and sets
// `ready`; until then Update does nothing and the labels show their placeholders. The frame rate
// is read every 1 / updatesPerSecond seconds, the surplus carried into the next reading.

#include <string>
#include <string_view>
#include <vector>

#include "effects/core/particle_engine_system.h"
#include "effects/examples/demo_names.h"
#include "platform/object/component.h"

namespace effects {

class DemoSceneSwitcher final : public engine::Script {
 public:
  ENGINE_COMPONENT(DemoSceneSwitcher)

  // The scenes LoadNextScene steps through, in order (the demonstration build); empty: every
  // scene of the program's build. A scene outside the list is followed by the first.
  static inline std::vector<std::string> build;

  bool showInfo = true;        // show the information labels and measure the frame rate
  bool clickToAdvance = true;  // a click or a new touch loads the next scene
  std::vector<engine::Ref<ParticleEngineSystem>> systems;
  std::string titleText;
  std::string sceneText;
  std::string systemsText;
  std::string deviceText{DeviceTextPlaceholder};
  std::string frameRateText{FrameRateTextPlaceholder};
  std::string totalsText;
  int totalParticles = 0;
  int systemCount = 0;
  float updatesPerSecond = 2.0f;
  float framesPerSecond = 0.0f;
  float maxFramesPerSecond = 0.0f;
  float minFramesPerSecond = 9999.0f;
  float accumulatedTime = 0.0f;  // seconds since the last reading
  int frameCount = 0;            // frames since the last reading
  bool ready = false;

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }

  void Start() override;
  void Update() override;
  void OnGUI() override;

  // Lists every system of `systems` in systemsText and sums them into the totals; a missing
  // system ends it with the runtime's error, the texts left as far as they were built.
  void BuildLabel();
  [[nodiscard]] static std::string_view SourceModeLabel(const ParticleEngineSystem& system);
  // Loads the scene after the active one in the build, the first after the last.
  static void LoadNextScene();

 private:
  engine::Coroutine StartRoutine();
  void ReadFrameRate();
};

}  // namespace effects
