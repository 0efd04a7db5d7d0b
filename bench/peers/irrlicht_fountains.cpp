// Irrlicht's fountains: particle system scene nodes of its null device's scene manager, each with
// a box emitter of a point's size, a gravity affector, a fade-out affector over the whole life and
// the case's attraction affectors, stepped by doParticleSystem (the manual update its header
// offers) with the frame's time in milliseconds.
//
// A node holds at most 16,250 particles (65,000 vertices, four a billboard), so a fountain of N is
// spread over nodes of at most 12,500 at the origin. The point emitter gives out at most one
// particle a call, so the box emitter stands in for it. Irrlicht's headers do not compile as
// C++20; this file is built as C++17.
#include <irrlicht/irrlicht.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/peers/fountain_cases.h"

namespace peers {
namespace {

using irr::core::vector3df;
using irr::scene::IParticleSystemSceneNode;
using irr::video::SColor;

constexpr int kMostParticlesPerNode = 12'500;
constexpr irr::u32 kLifetimeMs = static_cast<irr::u32>(kLifetimeSeconds * 1000);
constexpr float kEmitSpeedPerMs = 7.0f / 1000;  // 7 units/s, within the angle of the vertical
constexpr irr::s32 kEmitAngleDegrees = 8;
constexpr float kGravityPerMs = -9.81f / 1000;  // the velocity the gravity affector turns particles to

// The last affector of a node: it keeps the count of particles the node hands its affectors.
class CountingAffector final : public irr::scene::IParticleAffector {
 public:
  void affect(irr::u32, irr::scene::SParticle*, irr::u32 count) override { count_ = count; }
  [[nodiscard]] irr::scene::E_PARTICLE_AFFECTOR_TYPE getType() const override {
    return irr::scene::EPAT_NONE;
  }
  [[nodiscard]] irr::u32 Count() const { return count_; }

 private:
  irr::u32 count_ = 0;
};

// The nodes of one fountain and the frame they are at.
struct Fountain {
  std::vector<IParticleSystemSceneNode*> nodes;
  std::vector<CountingAffector*> counters;
  std::int64_t frame = 0;
};

// The null device, logging nothing (its version banner among it).
irr::SIrrlichtCreationParameters QuietNullDevice() {
  irr::SIrrlichtCreationParameters parameters;
  parameters.DriverType = irr::video::EDT_NULL;
  parameters.LoggingLevel = irr::ELL_NONE;
  return parameters;
}

template <class Affector>
void Add(IParticleSystemSceneNode& node, Affector* affector) {
  node.addAffector(affector);
  affector->drop();
}

class IrrlichtEngine final : public EngineFountains {
 public:
  explicit IrrlichtEngine(const std::vector<FountainCase>& cases)
      : device_(irr::createDeviceEx(QuietNullDevice())) {
    for (const FountainCase& c : cases) fountains_.push_back(Make(c));
  }
  ~IrrlichtEngine() override {
    for (Fountain& f : fountains_)
      for (CountingAffector* counter : f.counters) counter->drop();
    device_->drop();
  }

  void Step(std::size_t index) override {
    Fountain& f = fountains_[index];
    ++f.frame;
    const auto now = static_cast<irr::u32>(std::lround(static_cast<double>(f.frame) * kFrameSeconds * 1000));
    for (IParticleSystemSceneNode* node : f.nodes) node->doParticleSystem(now);
  }

  [[nodiscard]] std::int64_t Particles(std::size_t index) const override {
    std::int64_t count = 0;
    for (const CountingAffector* counter : fountains_[index].counters) count += counter->Count();
    return count;
  }

 private:
  Fountain Make(const FountainCase& c) {
    Fountain f;
    const int nodes = (c.particles + kMostParticlesPerNode - 1) / kMostParticlesPerNode;
    for (int k = 0; k < nodes; ++k) {
      const int share = c.particles / nodes + (k < c.particles % nodes ? 1 : 0);
      IParticleSystemSceneNode& node = *device_->getSceneManager()->addParticleSystemSceneNode(false);
      const auto perSecond = static_cast<irr::u32>(share / kLifetimeSeconds);
      irr::scene::IParticleEmitter* emitter = node.createBoxEmitter(
          irr::core::aabbox3df(-0.01f, 0, -0.01f, 0.01f, 0.01f, 0.01f), vector3df(0, kEmitSpeedPerMs, 0),
          perSecond, perSecond, SColor(255, 255, 255, 255), SColor(255, 255, 255, 255), kLifetimeMs,
          kLifetimeMs, kEmitAngleDegrees);
      node.setEmitter(emitter);
      emitter->drop();
      Add(node, node.createGravityAffector(vector3df(0, kGravityPerMs, 0), kLifetimeMs));
      Add(node, node.createFadeOutParticleAffector(SColor(0, 255, 255, 255), kLifetimeMs));
      for (int a = 0; a < c.attractors; ++a)
        Add(node, node.createAttractionAffector(vector3df(static_cast<float>(a % 4) - 1.5f, 1, 0), 1.0f));
      auto* counter = new CountingAffector;
      node.addAffector(counter);
      f.nodes.push_back(&node);
      f.counters.push_back(counter);
    }
    return f;
  }

  irr::IrrlichtDevice* device_;
  std::vector<Fountain> fountains_;
};

}  // namespace

std::unique_ptr<EngineFountains> IrrlichtFountains(const std::vector<FountainCase>& cases) {
  return std::make_unique<IrrlichtEngine>(cases);
}

}  // namespace peers
