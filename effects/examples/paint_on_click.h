#pragma once
// PaintOnClick: paints a particle position onto whatever collider the user clicks. At Start it
// switches its system (the own object's when none is set) to the Paint mode, creating the system's
// paint source when it has none, and hands the paint source its collision type. A click casts a
// ray of the main camera through the mouse position, at most 1000 units, and paints at the hit,
// on the object that was hit, along its surface normal.

#include <string_view>

#include "effects/core/particle_engine_system.h"
#include "platform/math/color.h"
#include "platform/object/component.h"

namespace effects {

// Logged at Start, with the script's object, when no system is found.
inline constexpr std::string_view PaintSystemMissingMessage =
    "PaintOnClick needs a particle system to paint with";

class PaintOnClick final : public engine::Script {
 public:
  ENGINE_COMPONENT(PaintOnClick)

  engine::Ref<ParticleEngineSystem> system;  // the own object's when empty at Start
  int collisionType = 0;                     // copied into the paint source
  engine::Color color = engine::Color::white;

  void Start() override;
  void Update() override;
};

}  // namespace effects
