/*
 * Stores particle records and a play state that do not influence each other: emitting works while
 * stopped, and stopping keeps the records. Each edit of the records moves their version on, which
 * tells readers to rebuild what they derived.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>

#include "platform/object/game_object.h"

namespace engine {

void ParticleSystem::Awake() {
  if (main.playOnAwake) state_ = State::Playing;
}

void ParticleSystem::Emit(int count) {
  // maxParticles can be lowered below the current count; with 100 records and a limit of 80 the
  // room is 0, not -20, which keeps the clamp range valid.
  const int room = std::max(0, main.maxParticles - particleCount());
  const int n = std::clamp(count, 0, room);
  Particle p;
  p.position =
      main.simulationSpace == ParticleSimulationSpace::World ? transform().position() : Vector3::zero;
  p.startSize = main.startSize;
  p.startColor = Color32(main.startColor);
  p.remainingLifetime = main.startLifetime;
  p.startLifetime = main.startLifetime;
  records_.insert(records_.end(), static_cast<std::size_t>(n), p);
  recordsVersion_.Changed();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  // The caller's vector is not resized, so an empty one receives nothing.
  const std::size_t n = std::min(out.size(), records_.size());
  std::copy_n(records_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  const std::size_t n = std::min(particles.size(), static_cast<std::size_t>(std::max(count, 0)));
  records_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
  ++setCount_;
  recordsVersion_.Changed();
}

void ParticleSystem::Play() { state_ = State::Playing; }
void ParticleSystem::Pause() { state_ = State::Paused; }
void ParticleSystem::Stop() { state_ = State::Stopped; }
void ParticleSystem::Clear() {
  records_.clear();
  recordsVersion_.Changed();
}

}  // namespace engine
