#pragma once
// The particle engine's prefabs in the resources registry: the system prefab (a ParticleSystem,
// its renderer and a ParticleEngineSystem with a white opaque lifetime gradient and real curve
// objects) and the manager prefab.

namespace effects {

// Registers both prefabs; safe to call more than once.
void RegisterParticleResources();

}  // namespace effects
