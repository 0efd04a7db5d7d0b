/*
 * Runs a demonstration scene's information overlay and the change to the next scene. Start
 * launches a coroutine that waits a few frames, fills the title, scene and device texts, schedules
 * BuildLabel to repeat and finally sets ready. Until then Update returns at once; afterwards it
 * samples the frame rate while showInfo is set and looks for the input that changes scene. OnGUI
 * only draws the strings the other methods have prepared.
 */
#include "effects/examples/demo_scene_switcher.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "effects/core/particle_engine_api.h"
#include "platform/gui/gui_layout.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/input/system_info.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/scene/scene_manager.h"

namespace effects {
namespace {

constexpr int kStartFrames = 3;       // frames the start routine waits
constexpr float kLabelPeriod = 1.0f;  // seconds of game time between two system lists

// The format is parsed at run time, so a malformed FrameRateFormat would throw here instead of
// failing the build.
std::string FrameRate(float value) {
  return fmt::format(fmt::runtime(FrameRateFormat), static_cast<double>(value));
}

// A touch that went down in this frame: a finger resting on the screen does not count again.
bool TouchBegan() {
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.phase == engine::TouchPhase::Began) return true;
  return false;
}

}  // namespace

const engine::MethodTable& DemoSceneSwitcher::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<DemoSceneSwitcher>().Add(
      std::string(BuildLabelMethodName), &DemoSceneSwitcher::BuildLabel);
  return table;
}

void DemoSceneSwitcher::Start() { StartCoroutine(StartRoutine()); }

engine::Coroutine DemoSceneSwitcher::StartRoutine() {
  for (int frame = 0; frame < kStartFrames; ++frame) co_await engine::NextFrame{};
  // Appends to the existing title, so running this routine twice on one instance would add the
  // version twice.
  titleText +=
      std::string(LabelSeparator) + ParticleEngineApi::versionText + ParticleEngineApi::versionSuffix;
  sceneText = engine::SceneManager::GetActiveScene().name + std::string(SceneLabelSuffix);
  // Starts without delay and repeats by name, which relies on the entry in Table. The list thus
  // follows later changes to particle counts and source modes.
  InvokeRepeating(BuildLabelMethodName, 0.0f, kLabelPeriod);
  const engine::Resolution resolution = engine::Screen::currentResolution();
  // The arguments alternate values and text pieces, so their order is the layout. The end reads,
  // for example, "1920 x 1080 pixels, refresh rate 60: 8192 MB graphics memory".
  deviceText = fmt::format(
      "{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}", engine::SystemInfo::deviceModel(), LineSeparator,
      engine::SystemInfo::processorType(), ProcessorTypeSuffix, engine::SystemInfo::processorCount(),
      ProcessorCountSuffix, engine::SystemInfo::systemMemorySize(), MemorySizeSuffix, engine::Screen::width(),
      ScreenWidthSuffix, engine::Screen::height(), ScreenHeightSuffix, resolution.refreshRate, ListSeparator,
      engine::SystemInfo::graphicsMemorySize(), GraphicsMemorySuffix);
  ready = true;
}

void DemoSceneSwitcher::Update() {
  if (!ready) return;
  if (showInfo) ReadFrameRate();
  using engine::Input;
  // Clicks and touches count only with clickToAdvance; Return works either way. The else keeps a
  // click and Return in the same frame from loading two scenes.
  if ((Input::GetMouseButtonDown(0) || TouchBegan()) && clickToAdvance)
    LoadNextScene();
  else if (Input::GetKeyDown(engine::KeyCode::Return))
    LoadNextScene();
}

void DemoSceneSwitcher::ReadFrameRate() {
  frameCount += 1;
  accumulatedTime += engine::Time::deltaTime();
  const float period = 1.0f / updatesPerSecond;
  if (!(accumulatedTime > period)) return;
  // With updatesPerSecond at 2 the period is 0.5 s; if the first window closes after 30 frames and
  // 0.51 s, the rate is about 58.8. It must be computed before the frame count is cleared.
  framesPerSecond = static_cast<float>(frameCount) / accumulatedTime;
  frameCount = 0;
  accumulatedTime -= period;
  if (framesPerSecond > maxFramesPerSecond) maxFramesPerSecond = framesPerSecond;
  if (framesPerSecond < minFramesPerSecond) minFramesPerSecond = framesPerSecond;
  frameRateText = std::string(FrameRatePrefix) + FrameRate(framesPerSecond) +
                  std::string(FrameRateMaxPrefix) + FrameRate(maxFramesPerSecond) +
                  std::string(FrameRateMinPrefix) + FrameRate(minFramesPerSecond);
}

void DemoSceneSwitcher::OnGUI() {
  engine::GUILayout::Label(titleText);
  if (!showInfo) return;
  // Iterates over pointers so that the strings are not copied on each GUI call.
  for (const std::string* text : {&sceneText, &systemsText, &totalsText, &deviceText, &frameRateText})
    engine::GUILayout::Label(*text);
}

void DemoSceneSwitcher::BuildLabel() {
  // Totals and text start over on each call, since the method runs repeatedly and would otherwise
  // add to the previous list.
  totalParticles = 0;
  systemCount = 0;
  systemsText.clear();
  for (const engine::Ref<ParticleEngineSystem>& system : systems) {
    systemsText +=
        fmt::format("{}{}{}{}{}{}", system->systemTransform->name(), ListSeparator, system->particleCount,
                    LabelSeparator, SourceModeLabel(*system), SystemLineEnd);
    totalParticles += system->particleCount;
    systemCount += 1;
  }
  totalsText = fmt::format("{}{}{}{}{}", TotalParticlesPrefix, totalParticles, SystemCountPrefix, systemCount,
                           TotalsSuffix);
}

std::string_view DemoSceneSwitcher::SourceModeLabel(const ParticleEngineSystem& system) {
  switch (system.sourceMode) {
    case ParticleSourceMode::State: return StateModeLabel;
    case ParticleSourceMode::Transform: return TransformModeLabel;
    case ParticleSourceMode::MeshSource: return MeshModeLabel;
    case ParticleSourceMode::SkinnedMeshSource: return SkinnedMeshModeLabel;
    case ParticleSourceMode::Script:
      // A script-driven system that has event senders is fed by other systems' events, so it gets
      // its own label.
      return system.eventSenders.empty() ? ScriptModeLabel : EventTargetModeLabel;
    case ParticleSourceMode::Paint: return PaintModeLabel;
    case ParticleSourceMode::Projection: return ProjectionModeLabel;
  }
  // Reached only by a value outside the listed modes; the label is then empty.
  return {};
}

void DemoSceneSwitcher::LoadNextScene() {
  const engine::Scene active = engine::SceneManager::GetActiveScene();
  if (build.empty()) {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    // Wraps from the last scene to the first: index 4 of 5 gives 5 % 5 = 0. The count check also
    // prevents a modulo by zero.
    if (count > 0) engine::SceneManager::LoadScene((active.buildIndex + 1) % count);
    return;
  }
  const auto at = std::find(build.begin(), build.end(), active.name);
  // An active scene that is not in the list leads to the first entry. Otherwise the next one is
  // taken, wrapping at the end: position 2 of 3 gives 3 % 3 = 0. The list cannot be empty here,
  // because that case has already returned.
  const auto next = at == build.end() ? 0 : (std::distance(build.begin(), at) + 1) % std::ssize(build);
  engine::SceneManager::LoadScene(build[static_cast<std::size_t>(next)]);
}

}  // namespace effects
