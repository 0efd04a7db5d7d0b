#pragma once
// Draws the records of the object's ParticleSystem. Its render mode says how each particle is
// drawn; Stretch (1) stretches it along its velocity. Visibility and the OnBecameVisible /
// OnBecameInvisible callbacks come from the render pass, as for every renderer: the renderer's
// box holds the drawn particles (those of start size above 0).

#include <cstdint>

#include "platform/render/renderer.h"

namespace engine {

enum class ParticleRenderMode : std::int32_t { Billboard = 0, Stretch = 1 };

class ParticleSystemRenderer final : public Renderer {
 public:
  ENGINE_COMPONENT(ParticleSystemRenderer)

  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;

  [[nodiscard]] Bounds bounds() const override;
};

}  // namespace engine
