// The static interface of the manager: each operation forwards to the system operation that
// does the work.
#include "effects/core/particle_engine_api.h"
#include "effects/sources/point_cloud_factory.h"

namespace effects {

using Api = ParticleEngineApi;
using System = ParticleEngineSystem;

// Reads the system's three script emit fields at the moment of the call, so a caller sets them
// first. The result is that of the overload below.
int Api::Emit(System& system) {
  return Emit(system, system.scriptEmitPosition, system.scriptEmitVelocity, system.scriptEmitColor);
}
// The colour is converted to `Color32` here and goes first in the system's own `Emit`, ahead of
// position and velocity. Those two share a type, so swapping them would still compile.
int Api::Emit(System& system, engine::Vector3 position, engine::Vector3 velocity, engine::Color color) {
  return system.Emit(engine::Color32(color), position, velocity);
}
void Api::SetEmit(System& system, bool emit) { System::SetEmit(system, emit); }
// `restart` is false when the caller leaves it out (default in the header), and that false is
// passed on explicitly.
void Api::SetEmitFlags(System& system, bool value, bool restart) {
  System::SetEmitFlags(system, value, restart);
}
void Api::SetParticleCount(System& system, int count) { System::SetParticleCount(system, count); }
// The lifetime is set together with the ordering. Passing the system's current `lifetimeOrdering`
// back in means the caller changes only the lifetime.
void Api::SetLifetime(System& system, float lifetime) {
  System::SetLifetimeOrdering(system, system.lifetimeOrdering, lifetime);
}
void Api::RandomizePositions(System& system, engine::Vector3 min, engine::Vector3 max) {
  System::RandomizePositions(system, min, max);
}
void Api::SetSize(System& system, float size) { System::SetSize(system, size); }
void Api::SetColor(System& system, engine::Color color) { System::SetColor(system, color); }
void Api::SetAlpha(System& system, float alpha) { System::SetAlpha(system, alpha); }
void Api::TranslateParticles(System& system, engine::Vector3 offset) {
  System::TranslateParticles(system, offset);
}
// The flag is fixed to true, so callers of this interface choose only the point.
void Api::ParkParticles(System& system, engine::Vector3 point) { System::ParkParticles(system, true, point); }
void Api::ClearParticles(System& system) { System::ClearParticles(system); }
void Api::RefreshParticles(System& system) { System::RefreshParticlePass(system); }
void Api::UpdateSystem(System& system) { System::UpdateSystem(system); }
// `material` is taken by value and moved on, so forwarding makes no further copy of the handle.
void Api::SetMaterial(System& system, engine::AssetRef<engine::Material> material) {
  System::SetMaterial(system, std::move(material));
}
// Moving the pointer on avoids another reference count change. A caller that passed a copy still
// holds its own share of the state.
void Api::AddState(System& system, std::shared_ptr<PointCloudSource> state) {
  System::AddState(system, std::move(state));
}

// The third argument selects what is blended: 0 positions and colours, 1 positions, 2 colours. It
// sits beside `index` and both are ints, so the order matters: `LerpToStateColors(system, 3,
// 0.5f)` becomes `SetParticlePositions(system, 3, 2, 0.5f)`. Neither `index` nor `t` is checked or
// clamped at this level.
void Api::LerpToState(System& system, int index, float t) {
  System::SetParticlePositions(system, index, 0, t);
}
void Api::LerpToStatePositions(System& system, int index, float t) {
  System::SetParticlePositions(system, index, 1, t);
}
void Api::LerpToStateColors(System& system, int index, float t) {
  System::SetParticlePositions(system, index, 2, t);
}
// Takes the source itself instead of an index, so no state is looked up here. The 0 is the same
// selector as in `LerpToState`: positions and colours together.
void Api::SetPositionsFromState(System& system, const PointCloudSource& state, float t) {
  System::SetPositionsFromState(system, state, 0, t);
}
// There is no `t` here, unlike `LerpToStateColors`, so a caller cannot ask for a partial blend.
void Api::SetColorsFromState(System& system, int index) { System::SetColorsFromState(system, index); }
void Api::AddTextureState(System& system, const engine::AssetRef<engine::Texture2D>& texture,
                          const std::string& name, float scale, engine::Vector3 offset) {
  // A null transform makes a state that follows none; the overload below takes one to follow.
  System::AddTextureState(system, texture, name, nullptr, scale, offset);
}
void Api::AddTextureState(System& system, const engine::AssetRef<engine::Texture2D>& texture,
                          const std::string& name, engine::Ref<engine::Transform> transform, float scale,
                          engine::Vector3 offset) {
  System::AddTextureState(system, texture, name, transform, scale, offset);
}
void Api::AddTextureStateWithDepth(System& system, const engine::AssetRef<engine::Texture2D>& texture,
                                   const engine::AssetRef<engine::Texture2D>& depthTexture,
                                   const std::string& name, float depth, float scale,
                                   engine::Vector3 offset) {
  // `depth` comes before `scale`, and both are floats, so the compiler would not catch a swap.
  System::AddTextureStateWithDepth(system, texture, depthTexture, name, nullptr, depth, scale, offset);
}
void Api::AddTextureStateWithDepth(System& system, const engine::AssetRef<engine::Texture2D>& texture,
                                   const engine::AssetRef<engine::Texture2D>& depthTexture,
                                   const std::string& name, engine::Ref<engine::Transform> transform,
                                   float depth, float scale, engine::Vector3 offset) {
  System::AddTextureStateWithDepth(system, texture, depthTexture, name, transform, depth, scale, offset);
}
void Api::AddMeshTextureState(System& system, const engine::AssetRef<engine::Mesh>& mesh,
                              const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                              float scale, engine::Vector3 offset) {
  // Mesh states go through `PointCloudFactory`, not the system. Its `AddTextureState` takes the
  // mesh ahead of the texture that colours it; the null again means no transform to follow.
  PointCloudFactory::AddTextureState(system, mesh, texture, name, nullptr, scale, offset);
}
void Api::AddMeshTextureState(System& system, const engine::AssetRef<engine::Mesh>& mesh,
                              const engine::AssetRef<engine::Texture2D>& texture, const std::string& name,
                              engine::Ref<engine::Transform> transform, float scale, engine::Vector3 offset) {
  PointCloudFactory::AddTextureState(system, mesh, texture, name, transform, scale, offset);
}
void Api::AddMeshState(System& system, const engine::AssetRef<engine::Mesh>& mesh, const std::string& name,
                       float scale, engine::Vector3 offset) {
  // Without a texture the factory's `AddMeshState` is used, with null for a state that follows no
  // transform.
  PointCloudFactory::AddMeshState(system, mesh, name, nullptr, scale, offset);
}
void Api::AddMeshState(System& system, const engine::AssetRef<engine::Mesh>& mesh, const std::string& name,
                       engine::Ref<engine::Transform> transform, float scale, engine::Vector3 offset) {
  PointCloudFactory::AddMeshState(system, mesh, name, transform, scale, offset);
}

}  // namespace effects
