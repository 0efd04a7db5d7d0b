// Our fountains: the fixture of BM_CalculationPass (bench/particle_bench_fixture.h), one system a
// case in one world, each stepped by its calculation pass alone, on the calling thread; a case
// with attractors gets BM_PassWithManipulators' attraction manipulators.
#include <memory>
#include <vector>

#include "bench/particle_bench_fixture.h"
#include "bench/peers/fountain_cases.h"

namespace peers {
namespace {

class Ours final : public EngineFountains {
 public:
  explicit Ours(const std::vector<FountainCase>& cases) {
    std::vector<effects::ParticleEngineSystem*> systems;
    for (const FountainCase& c : cases) systems.push_back(&bench_.Fountain(c.particles));
    // The items are made once every system is, as the world's later frames move the earlier ones.
    for (std::size_t k = 0; k < cases.size(); ++k) {
      items_.push_back(effects::Bench::Item(*systems[k]));
      if (cases[k].attractors > 0) items_.back()->manipulators = effects::Attractors(cases[k].attractors);
    }
  }

  void Step(std::size_t index) override { effects::Bench::Pass(*items_[index]); }

  // Every particle of the system, as BM_CalculationPass counts them.
  [[nodiscard]] std::int64_t Particles(std::size_t index) const override {
    return static_cast<std::int64_t>(items_[index]->system->particles.size());
  }

 private:
  effects::Bench bench_{0};
  std::vector<std::shared_ptr<effects::CalculationWorkItem>> items_;
};

}  // namespace

std::unique_ptr<EngineFountains> OurFountains(const std::vector<FountainCase>& cases) {
  return std::make_unique<Ours>(cases);
}

}  // namespace peers
