// What the peer comparison runs: a fountain of N particles in each engine, stepped one frame of
// 1/60 s at a time. Each engine makes its fountains the same way: emitted at the origin upwards
// at 6 to 8 units/s within about 8 degrees of the vertical, pulled down by gravity, fading from
// opaque white to clear over a 2 s life, and emitted at N / 2 a second so that about N live at
// once; a case may add attractors, four across x = -1.5 to 1.5 at a height of 1 (the
// attraction manipulators of BM_PassWithManipulators, strength 1, reach 2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace peers {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr double kLifetimeSeconds = 2.0;

struct FountainCase {
  std::string_view label;
  int particles = 0;
  int attractors = 0;
};

// One engine's fountains, one for each case, made together and kept with what the engine shares
// between them (a device, a world).
class EngineFountains {
 public:
  EngineFountains() = default;
  EngineFountains(const EngineFountains&) = delete;
  EngineFountains& operator=(const EngineFountains&) = delete;
  virtual ~EngineFountains() = default;

  // One frame of case `index`'s fountain: the engine's whole particle update.
  virtual void Step(std::size_t index) = 0;
  // The particles case `index`'s fountain updates a frame.
  [[nodiscard]] virtual std::int64_t Particles(std::size_t index) const = 0;
};

using MakeFountains = std::unique_ptr<EngineFountains> (*)(const std::vector<FountainCase>& cases);

// Our calculation pass as BM_CalculationPass and BM_PassWithManipulators run it.
std::unique_ptr<EngineFountains> OurFountains(const std::vector<FountainCase>& cases);
// Irrlicht's particle system scene nodes on its null device.
std::unique_ptr<EngineFountains> IrrlichtFountains(const std::vector<FountainCase>& cases);
// osgParticle's particle systems, each with a modular emitter, program and updater.
std::unique_ptr<EngineFountains> OsgParticleFountains(const std::vector<FountainCase>& cases);

}  // namespace peers
