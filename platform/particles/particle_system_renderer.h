#pragma once
// Draws the records of the object's ParticleSystem. Its render mode says how each particle is
// drawn; Stretch (1) stretches it along its velocity. Visibility and the OnBecameVisible /
// OnBecameInvisible callbacks come from the render pass, as for every renderer: the renderer's
// box holds the drawn particles (those of start size above 0). The box is kept until the records,
// the simulation space or the object's placement change.

#include <cstdint>

#include "platform/render/renderer.h"
#include "platform/runtime/kept.h"

namespace engine {

enum class ParticleRenderMode : std::int32_t { Billboard = 0, Stretch = 1 };

class ParticleSystemRenderer final : public Renderer {
 public:
  ENGINE_COMPONENT(ParticleSystemRenderer)

  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;

  [[nodiscard]] Bounds bounds() const override;

 private:
  // The box, kept with what it was computed from: the records change only through Emit,
  // SetParticles and Clear, a local box moves only with the placement.
  struct BoxKey {
    const void* system = nullptr;
    std::uint64_t recordsVersion = 0;
    bool local = false;
    std::uint64_t placement = 0;  // the object's placement stamp
    friend bool operator==(const BoxKey&, const BoxKey&) = default;
  };
  mutable Kept<Bounds, BoxKey> box_;
};

}  // namespace engine
