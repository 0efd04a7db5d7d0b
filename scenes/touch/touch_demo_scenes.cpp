#include "scenes/touch/touch_demo_scenes.h"

#include <array>

#include "scenes/particles/effect_utilities_scene.h"
#include "scenes/particles/particle_demo_build.h"
#include "scenes/particles/particle_events_scene.h"
#include "scenes/particles/particle_examples_scene.h"
#include "scenes/particles/particle_fountain_scene.h"
#include "scenes/particles/particle_mesh_scene.h"
#include "scenes/particles/particle_paint_scene.h"
#include "scenes/particles/particle_rings_scene.h"
#include "scenes/particles/particle_snapshots_scene.h"
#include "scenes/particles/particle_state_scene.h"
#include "scenes/touch/joystick_demo_scene.h"
#include "scenes/touch/stroke_gesture_demo_scene.h"
#include "scenes/touch/touch_demo_menu_scene.h"
#include "scenes/touch/touch_layer_demo_scene.h"
#include "scenes/touch/touch_manipulate_demo_scene.h"
#include "scenes/touch/touch_pair_demo_scene.h"
#include "scenes/touch/touch_physics_demo_scene.h"

namespace scenes {
namespace {

constexpr std::string_view kTouch = "the touch-input demonstrations";
constexpr std::string_view kParticleScripts = "the particle engine's example and utility scripts";
constexpr std::string_view kRings =
    "particle rings, a beam, bursts placed by clicks; snapshots stepped by a button (Return steps "
    "through the particle scenes)";

constexpr auto kDemoScenes = std::to_array<SceneEntry>({
    {TouchDemoMenuSceneName, BuildTouchDemoMenuScene, kTouch},
    {TouchPhysicsDemoSceneName, BuildTouchPhysicsDemoScene, kTouch},
    {TouchManipulateDemoSceneName, BuildTouchManipulateDemoScene, kTouch},
    {TouchPairDemoSceneName, BuildTouchPairDemoScene, kTouch},
    {TouchLayerDemoSceneName, BuildTouchLayerDemoScene, kTouch},
    {StrokeGestureDemoSceneName, BuildStrokeGestureDemoScene, kTouch},
    {JoystickDemoSceneName, BuildJoystickDemoScene, kTouch},
    {ParticleFountainSceneName, BuildParticleFountainScene,
     "the particle engine's fountain, bouncing, with sparks"},
    {ParticleStateSceneName, BuildParticleStateScene, "a picture of particles stirred by turbulence"},
    {ParticlePaintSceneName, BuildParticlePaintScene,
     "particles painted where a click lands, and a projected picture"},
    {ParticleMeshSceneName, BuildParticleMeshScene,
     "particles on a switching mesh and on a swinging skinned tail"},
    {ParticleExamplesSceneName, BuildParticleExamplesScene, kParticleScripts},
    {EffectUtilitiesSceneName, BuildEffectUtilitiesScene, kParticleScripts},
    {ParticleRingsSceneName, BuildParticleRingsScene, kRings},
    {ParticleSnapshotsSceneName, BuildParticleSnapshotsScene, kRings},
    {ParticleEventsSceneName, BuildParticleEventsScene,
     "particles that spin a spinner (click it to switch), a sink, and a magnet that pulls while the mouse "
     "button "
     "is held"},
});

}  // namespace

std::span<const SceneEntry> DemoSceneTable() { return kDemoScenes; }

void RegisterDemoScenes() {
  UseParticleDemoBuild();
  for (const SceneEntry& scene : kDemoScenes) RegisterScene(scene);
}

}  // namespace scenes
