/*
 * Gathers the particle demonstrations into one constant table that pairs each scene's name with
 * its build function and a line of description, and hands it out as a read-only view. No scene is
 * built here: the table holds the functions uncalled.
 */
#include "scenes/particles/particle_scenes.h"

#include <array>
#include <string_view>

#include "scenes/particles/effect_utilities_scene.h"
#include "scenes/particles/particle_events_scene.h"
#include "scenes/particles/particle_examples_scene.h"
#include "scenes/particles/particle_fountain_scene.h"
#include "scenes/particles/particle_mesh_scene.h"
#include "scenes/particles/particle_paint_scene.h"
#include "scenes/particles/particle_rings_scene.h"
#include "scenes/particles/particle_snapshots_scene.h"
#include "scenes/particles/particle_state_scene.h"

namespace scenes {
namespace {

// Shared by the examples and the utilities entries, so a change of wording shows in both.
constexpr std::string_view kParticleScripts = "the particle engine's example and utility scripts";
// Shared by the rings and the snapshots entries, so it describes both. Adjacent literals join with
// nothing between them, hence the space after "steps".
constexpr std::string_view kRings =
    "particle rings, a beam, bursts placed by clicks; snapshots stepped by a button (Return steps "
    "through the particle scenes)";

// The array's length follows from the entries, so a new scene needs its header and a row here,
// with no count to update.
constexpr auto kParticleScenes = std::to_array<SceneEntry>({
    {ParticleFountainSceneName, BuildParticleFountainScene,
     "the particle engine's fountain, bouncing, with sparks"},
    {ParticleStateSceneName, BuildParticleStateScene,
     "a picture of particles rippled by turbulence; the mouse orbits the camera"},
    {ParticlePaintSceneName, BuildParticlePaintScene,
     "particles painted where a click lands and by a sweeping ray, and a projected picture"},
    {ParticleMeshSceneName, BuildParticleMeshScene,
     "particles on a switching mesh, on a swinging skinned tail, and morphing between shapes"},
    {ParticleExamplesSceneName, BuildParticleExamplesScene, kParticleScripts},
    {EffectUtilitiesSceneName, BuildEffectUtilitiesScene, kParticleScripts},
    {ParticleRingsSceneName, BuildParticleRingsScene, kRings},
    {ParticleSnapshotsSceneName, BuildParticleSnapshotsScene, kRings},
    {ParticleEventsSceneName, BuildParticleEventsScene,
     "particles that spin a spinner (click it to switch), a sink, and a magnet that pulls while "
     "the mouse button is held"},
});

}  // namespace

// The span owns nothing; it stays valid because the table has static storage.
std::span<const SceneEntry> ParticleSceneTable() { return kParticleScenes; }

}  // namespace scenes
