#pragma once
// The particle demonstration build: the scenes the demo scene switcher steps through with a click,
// a touch or the Return key, in order, the last followed by the first. Each of them carries a
// switcher that shows its title, its particle systems and the frame rate.

#include <string>
#include <string_view>

#include "effects/core/particle_engine_system.h"
#include "effects/examples/demo_scene_switcher.h"
#include "platform/math/vector.h"

namespace scenes {

// Makes the switcher step through the particle demonstration scenes.
void UseParticleDemoBuild();

// Adds the scene switcher, listing every particle system the scene has built so far. Scenes whose
// clicks do something else turn `clickToAdvance` off: Return still advances.
effects::DemoSceneSwitcher& AddDemoSceneSwitcher(std::string title, bool clickToAdvance);

// A particle system from the engine's prefab, named `name`, at `position`, with `count` particles
// living `lifetime` seconds.
effects::ParticleEngineSystem& PrefabSystem(std::string name, const engine::Vector3& position, int count,
                                            float lifetime);

}  // namespace scenes
