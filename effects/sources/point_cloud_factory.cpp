// Systems and states from meshes and textures, and the whole-system blends toward a state.
#include "effects/sources/point_cloud_factory.h"

#include <fmt/format.h>

#include "effects/core/memory_guard.h"
#include "effects/core/particle_engine_api.h"
#include "effects/sources/source_names.h"

namespace effects {
namespace {

// Used for both the memory check and the finished state, so the two carry the same name.
std::string StateName(std::size_t meshIndex) {
  return std::string(names::MeshStateNamePrefix) + std::to_string(meshIndex);
}

// Waits for the system to be idle because push_back may move the list's storage. Callers finish
// building the state first, so an error while building leaves the system's states untouched.
void Append(ParticleEngineSystem& system, std::shared_ptr<PointCloudSource> state) {
  system.WaitIdle();
  system.states.push_back(std::move(state));
}

}  // namespace

ParticleEngineSystem& PointCloudFactory::CreateSystemWithMeshState(
    const std::vector<engine::AssetRef<engine::Mesh>>& meshes,
    const std::vector<engine::AssetRef<engine::Texture2D>>& textures, const std::string& name,
    engine::AssetRef<engine::Material> material, engine::Vector3 position, engine::Quaternion rotation,
    float scale, const std::vector<engine::Vector3>& offsets) {
  // The three lists are read in parallel by index, so their lengths must agree.
  if (textures.size() != meshes.size() || offsets.size() != meshes.size())
    throw engine::ArgumentError("CreateSystemWithMeshState needs one texture and one offset per mesh");
  for (std::size_t i = 0; i < meshes.size(); ++i) {  // before anything is made
    if (!meshes[i]) throw engine::ArgumentNullError("CreateSystemWithMeshState: mesh " + std::to_string(i));
    PointCloudSource::RequireMemoryFor(*meshes[i], StateName(i));
  }
  std::vector<int> counts(meshes.size(), 0);
  for (std::size_t i = 0; i < meshes.size(); ++i) counts[i] = meshes[i]->vertexCount();
  // The guard keeps IndexOfMax from being asked about an empty list; without meshes the system
  // gets 0 particles. Meshes of 500, 1200 and 800 vertices give 1200.
  const int largest =
      counts.empty() ? 0 : counts[static_cast<std::size_t>(ParticleEngineApi::IndexOfMax(counts))];
  // The first callback makes the system object and the second fills it with particles and states.
  // The first moves the material out of the parameter, so it can hand it over only once.
  ParticleEngineSystem& system = detail::MakeSystemOrRefuse(
      fmt::format("the system '{}' of {} particles", name, largest),
      [&]() -> ParticleEngineSystem& {
        return ParticleEngineSystem::CreateSystemObject(name, std::move(material), position, rotation);
      },
      [&](ParticleEngineSystem& made) {
        // The states are cleared and the particle count changed only while no pass is running.
        made.WaitIdle();
        made.states.clear();
        ParticleEngineSystem::SetParticleCount(made, largest);  // the pool holds the largest mesh
        for (std::size_t j = 0; j < meshes.size(); ++j) {
          auto state = std::make_shared<PointCloudSource>();
          state->SampleTexture(meshes[j], textures[j], StateName(j), nullptr, scale, offsets[j]);
          Append(made, std::move(state));
        }
        // Comes last so that the update sees the full set of states.
        ParticleEngineSystem::UpdateSystem(made);
      });
  // Reached only when making and filling raised nothing, so a failed attempt does not count.
  ++ParticleEngineApi::systemCounter;
  return system;
}

// Adds the state without changing the particle count, so a mesh with more vertices than the system
// has particles does not enlarge the pool.
void PointCloudFactory::AddMeshState(ParticleEngineSystem& system, const engine::AssetRef<engine::Mesh>& mesh,
                                     const std::string& name, engine::Ref<engine::Transform> transform,
                                     float scale, engine::Vector3 offset) {
  auto state = std::make_shared<PointCloudSource>();
  state->ConstructFromMesh(mesh, name, std::move(transform), scale, offset);
  Append(system, std::move(state));
}

// Differs from AddMeshState in that the points are built by SampleTexture from both the mesh and
// the texture.
void PointCloudFactory::AddTextureState(ParticleEngineSystem& system,
                                        const engine::AssetRef<engine::Mesh>& mesh,
                                        const engine::AssetRef<engine::Texture2D>& texture,
                                        const std::string& name, engine::Ref<engine::Transform> transform,
                                        float scale, engine::Vector3 offset) {
  auto state = std::make_shared<PointCloudSource>();
  state->SampleTexture(mesh, texture, name, std::move(transform), scale, offset);
  Append(system, std::move(state));
}

// Needs no mesh: the points come from the texture alone.
void ParticleEngineSystem::AddTextureState(ParticleEngineSystem& system,
                                           const engine::AssetRef<engine::Texture2D>& texture,
                                           const std::string& name, engine::Ref<engine::Transform> transform,
                                           float scale, engine::Vector3 offset) {
  auto state = std::make_shared<PointCloudSource>();
  state->ConstructFromTexture(texture, name, std::move(transform), scale, offset);
  Append(system, std::move(state));
}

// The relief is applied here: the state is already built, so the depth settings alone would never
// reach its points.
void ParticleEngineSystem::AddTextureStateWithDepth(ParticleEngineSystem& system,
                                                    const engine::AssetRef<engine::Texture2D>& texture,
                                                    const engine::AssetRef<engine::Texture2D>& depth,
                                                    const std::string& name,
                                                    engine::Ref<engine::Transform> transform,
                                                    float depthAmount, float scale, engine::Vector3 offset) {
  auto state = std::make_shared<PointCloudSource>();
  state->ConstructFromTexture(texture, name, std::move(transform), scale, offset);
  state->depthTexture = depth;
  state->depthScale = depthAmount;
  state->ApplyDepth();
  Append(system, std::move(state));
}

// Mode 0 blends positions and colours, 1 only positions, 2 only colours, and other values change
// nothing. A t of 0 or less counts as 0 and so keeps the present values.
void ParticleEngineSystem::SetPositionsFromState(ParticleEngineSystem& system, const PointCloudSource& state,
                                                 int mode, float t) {
  system.WaitIdle();
  const float f = t <= 0 ? 0.0f : t;
  const bool positions = mode == 0 || mode == 1, colors = mode == 0 || mode == 2;
  // Raised before the loop, so no particle is left half changed. Mode 2 skips this check because
  // it needs no positions.
  if (positions && state.positionCount() == 0) throw engine::InvalidOperationError("the state has no points");
  for (std::size_t i = 0; i < system.particles.size(); ++i) {
    Particle& p = system.particles[i];
    const int index = static_cast<int>(i);
    if (positions) p.position = engine::Vector3::Lerp(p.position, state.GetPosition(index), f);
    // A state without colours is passed over silently, even in mode 2. The blend is done on Color
    // values and the result is stored back as the particle's start colour.
    if (colors && state.colorCount() > 0)
      p.startColor =
          engine::Color::Lerp(engine::Color(p.startColor), engine::Color(state.GetColor(index)), f);
  }
}

// Applies one of the system's own states and then updates the system, a step SetPositionsFromState
// leaves to its caller.
void ParticleEngineSystem::SetParticlePositions(ParticleEngineSystem& system, int stateIndex, int mode,
                                                float t) {
  if (system.states.empty()) throw engine::IndexOutOfRangeError("the system has no states");
  // A negative index means the first state, and one past the end wraps: with 3 states, 7 selects 7
  // % 3 = 1. The empty check above keeps the divisor above zero.
  const std::size_t index = stateIndex < 0 ? 0 : static_cast<std::size_t>(stateIndex) % system.states.size();
  SetPositionsFromState(system, *system.states[index], mode, t);
  UpdateSystem(system);
}

// Replaces the start colours outright, without blending. The index must be exact here: one that
// SetParticlePositions would wrap raises instead.
void ParticleEngineSystem::SetColorsFromState(ParticleEngineSystem& system, int stateIndex) {
  system.WaitIdle();
  if (stateIndex < 0 || static_cast<std::size_t>(stateIndex) >= system.states.size())
    throw engine::IndexOutOfRangeError("state index " + std::to_string(stateIndex));
  const PointCloudSource& state = *system.states[static_cast<std::size_t>(stateIndex)];
  // Leaves the particles' colours as they were and keeps GetColor from being called on a state
  // that has none.
  if (state.colorCount() == 0) return;  // no colours to give
  for (std::size_t i = 0; i < system.particles.size(); ++i)
    system.particles[i].startColor = state.GetColor(static_cast<int>(i));
}

// Gives all particles the same start colour, alpha included, once no pass is running. Like
// SetColorsFromState, it does not call UpdateSystem.
void ParticleEngineSystem::SetColor(ParticleEngineSystem& system, engine::Color color) {
  system.WaitIdle();
  for (Particle& p : system.particles) p.startColor = engine::Color32(color);
}

}  // namespace effects
