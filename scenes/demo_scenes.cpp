/*
 * Registers the demonstration scenes with the scene registry from one table that pairs a name with
 * a build function. RegisterDemoScenes walks the table and hands the registry a closure for each
 * entry; a scene's build function runs only when its closure is called. A new scene needs just its
 * header and a row in the table.
 */
#include "scenes/demo_scenes.h"

#include <fmt/format.h>

#include <string>

#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"
#include "scenes/effect_utilities_scene.h"
#include "scenes/joystick_demo_scene.h"
#include "scenes/particle_demo_build.h"
#include "scenes/particle_examples_scene.h"
#include "scenes/particle_fountain_scene.h"
#include "scenes/particle_paint_scene.h"
#include "scenes/particle_rings_scene.h"
#include "scenes/particle_snapshots_scene.h"
#include "scenes/particle_state_scene.h"
#include "scenes/stroke_gesture_demo_scene.h"
#include "scenes/touch_demo_menu_scene.h"
#include "scenes/touch_layer_demo_scene.h"
#include "scenes/touch_manipulate_demo_scene.h"
#include "scenes/touch_pair_demo_scene.h"
#include "scenes/touch_physics_demo_scene.h"

namespace scenes {
namespace {

struct DemoScene {
  // A view, not a copy: the registered closure keeps it for its log line, so the characters must
  // live as long as the closure does.
  std::string_view name;
  void (*build)();
};

constexpr DemoScene kDemoScenes[] = {
    {TouchDemoMenuSceneName, BuildTouchDemoMenuScene},
    {TouchPhysicsDemoSceneName, BuildTouchPhysicsDemoScene},
    {TouchManipulateDemoSceneName, BuildTouchManipulateDemoScene},
    {TouchPairDemoSceneName, BuildTouchPairDemoScene},
    {TouchLayerDemoSceneName, BuildTouchLayerDemoScene},
    {StrokeGestureDemoSceneName, BuildStrokeGestureDemoScene},
    {JoystickDemoSceneName, BuildJoystickDemoScene},
    {ParticleFountainSceneName, BuildParticleFountainScene},
    {ParticleStateSceneName, BuildParticleStateScene},
    {ParticlePaintSceneName, BuildParticlePaintScene},
    {ParticleExamplesSceneName, BuildParticleExamplesScene},
    {EffectUtilitiesSceneName, BuildEffectUtilitiesScene},
    {ParticleRingsSceneName, BuildParticleRingsScene},
    {ParticleSnapshotsSceneName, BuildParticleSnapshotsScene},
};

}  // namespace

// Each demonstration scene logs that it loaded, with the line the game's scenes write.
void RegisterDemoScenes() {
  UseParticleDemoBuild();
  for (const DemoScene& scene : kDemoScenes) {
    // The key is an owned string, while the closure carries its own copy of the table entry.
    engine::SceneRegistry::Register(std::string(scene.name), [scene] {
      scene.build();
      // Reached only once the build has returned, so a build that throws leaves no such line.
      engine::Debug::Log(fmt::format("scene loaded: {}", scene.name));
    });
  }
}

}  // namespace scenes
