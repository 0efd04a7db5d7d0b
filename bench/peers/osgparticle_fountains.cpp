// osgParticle's fountains: for each, a particle system whose template particle lives 2 s and
// fades from opaque white to clear, a modular emitter (a constant rate counter, the default
// point placer at the origin, a radial shooter within 8 degrees of the vertical at 6 to 8
// units/s), a modular program with an acceleration operator of gravity and the case's orbit
// operators (osgParticle's attractor: a pull towards a centre within a radius), and a particle
// system updater after them. The scene is z-up, so the attractors sit at z = 1.
//
// The processors and the updater act on the cull traversal (ParticleSystemUpdater's header says
// so), so a frame is a visitor of the cull type sent over the fountain's group with the frame's
// stamp; no viewer, camera or drawing. The system does not freeze when it is not drawn.
#include <memory>
#include <osg/FrameStamp>
#include <osg/Geode>
#include <osg/Group>
#include <osg/NodeVisitor>
#include <osgParticle/AccelOperator>
#include <osgParticle/ConstantRateCounter>
#include <osgParticle/ModularEmitter>
#include <osgParticle/ModularProgram>
#include <osgParticle/OrbitOperator>
#include <osgParticle/ParticleSystem>
#include <osgParticle/ParticleSystemUpdater>
#include <osgParticle/RadialShooter>
#include <vector>

#include "bench/peers/fountain_cases.h"

namespace peers {
namespace {

constexpr float kEmitAngleRadians = 0.14f;  // 8 degrees
constexpr float kSlowestSpeed = 6;
constexpr float kFastestSpeed = 8;
constexpr float kAttractorMagnitude = 1;
constexpr float kAttractorReach = 2;

struct Fountain {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  osg::ref_ptr<osgParticle::ParticleSystem> system = new osgParticle::ParticleSystem;
  osg::ref_ptr<osg::FrameStamp> stamp = new osg::FrameStamp;
  unsigned frame = 0;
};

Fountain Make(const FountainCase& c) {
  Fountain f;
  osgParticle::ParticleSystem& system = *f.system;
  system.setFreezeOnCull(false);
  osgParticle::Particle& particle = system.getDefaultParticleTemplate();
  particle.setLifeTime(kLifetimeSeconds);
  particle.setAlphaRange(osgParticle::rangef(1, 0));
  particle.setColorRange(osgParticle::rangev4(osg::Vec4(1, 1, 1, 1), osg::Vec4(1, 1, 1, 0)));

  osg::ref_ptr<osgParticle::ModularEmitter> emitter = new osgParticle::ModularEmitter;
  emitter->setParticleSystem(&system);
  osg::ref_ptr<osgParticle::ConstantRateCounter> counter = new osgParticle::ConstantRateCounter;
  counter->setNumberOfParticlesPerSecondToCreate(c.particles / kLifetimeSeconds);
  emitter->setCounter(counter.get());
  osg::ref_ptr<osgParticle::RadialShooter> shooter = new osgParticle::RadialShooter;
  shooter->setThetaRange(0, kEmitAngleRadians);
  shooter->setInitialSpeedRange(kSlowestSpeed, kFastestSpeed);
  emitter->setShooter(shooter.get());

  osg::ref_ptr<osgParticle::ModularProgram> program = new osgParticle::ModularProgram;
  program->setParticleSystem(&system);
  osg::ref_ptr<osgParticle::AccelOperator> gravity = new osgParticle::AccelOperator;
  gravity->setToGravity();
  program->addOperator(gravity.get());
  for (int a = 0; a < c.attractors; ++a) {
    osg::ref_ptr<osgParticle::OrbitOperator> attractor = new osgParticle::OrbitOperator;
    attractor->setCenter(osg::Vec3(static_cast<float>(a % 4) - 1.5f, 0, 1));
    attractor->setMagnitude(kAttractorMagnitude);
    attractor->setMaxRadius(kAttractorReach);
    program->addOperator(attractor.get());
  }

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(&system);
  osg::ref_ptr<osgParticle::ParticleSystemUpdater> updater = new osgParticle::ParticleSystemUpdater;
  updater->addParticleSystem(&system);
  f.group->addChild(emitter.get());
  f.group->addChild(program.get());
  f.group->addChild(geode.get());
  f.group->addChild(updater.get());
  return f;
}

class OsgParticleEngine final : public EngineFountains {
 public:
  explicit OsgParticleEngine(const std::vector<FountainCase>& cases) {
    for (const FountainCase& c : cases) fountains_.push_back(Make(c));
  }

  void Step(std::size_t index) override {
    Fountain& f = fountains_[index];
    ++f.frame;
    const double seconds = f.frame * kFrameSeconds;
    f.stamp->setFrameNumber(f.frame);
    f.stamp->setReferenceTime(seconds);
    f.stamp->setSimulationTime(seconds);
    osg::NodeVisitor visitor(osg::NodeVisitor::CULL_VISITOR, osg::NodeVisitor::TRAVERSE_ALL_CHILDREN);
    visitor.setFrameStamp(f.stamp.get());
    f.group->accept(visitor);
  }

  [[nodiscard]] std::int64_t Particles(std::size_t index) const override {
    const osgParticle::ParticleSystem& system = *fountains_[index].system;
    return system.numParticles() - system.numDeadParticles();
  }

 private:
  std::vector<Fountain> fountains_;
};

}  // namespace

std::unique_ptr<EngineFountains> OsgParticleFountains(const std::vector<FountainCase>& cases) {
  return std::make_unique<OsgParticleEngine>(cases);
}

}  // namespace peers
