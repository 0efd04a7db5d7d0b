#pragma once
// The engine's particle system, data only: it holds the particle records that a script hands it
// and never moves, ages or emits particles by itself. Headless, the records are what a player
// would see drawn by the object's ParticleSystemRenderer.
//
//   Emit(n)            appends n records at the object's position with the main module's start
//                      values (white, start size, start lifetime); the record count is capped by
//                      the main module's maxParticles
//   GetParticles(out)  copies the first records into `out`, up to its length; returns the count
//   SetParticles(a, n) replaces every record by the first n of `a` (n clamped to a's length)
//   Play / Pause / Stop / Clear   the playing flags; Clear drops every record

#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/runtime/kept.h"

namespace engine {

// Where the records' positions are: relative to the object (Local, 0) or in the world (World, 1).
enum class ParticleSimulationSpace : std::int32_t { Local = 0, World = 1 };

class ParticleSystem final : public Component {
 public:
  ENGINE_COMPONENT(ParticleSystem)

  // One particle as the renderer draws it.
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float rotation = 0;  // degrees
    float startSize = 1;
    Color32 startColor{255, 255, 255, 255};
    float remainingLifetime = 5;
    float startLifetime = 5;
    friend bool operator==(const Particle&, const Particle&) = default;
  };

  // Start values of new records and the simulation settings.
  struct MainModule {
    float startSize = 1;
    float startLifetime = 5;
    Color startColor = Color::white;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 10000000;
    bool playOnAwake = true;
  };

  // Emission over time; switching it off stops new particles only (the records live on).
  struct EmissionModule {
    bool enabled = true;
  };

  MainModule main;
  EmissionModule emission;

  void Emit(int count);
  int GetParticles(std::vector<Particle>& out) const;
  void SetParticles(const std::vector<Particle>& particles, int count);
  void SetParticles(const std::vector<Particle>& particles) {
    SetParticles(particles, static_cast<int>(particles.size()));
  }
  [[nodiscard]] int particleCount() const noexcept { return static_cast<int>(records_.size()); }
  [[nodiscard]] const std::vector<Particle>& records() const noexcept { return records_; }
  // Number of SetParticles calls so far (what tests read to see a write-back).
  [[nodiscard]] int setCount() const noexcept { return setCount_; }
  // Changes whenever the records may have changed (Emit, SetParticles, Clear), so readers can
  // keep what they derive from them until then.
  [[nodiscard]] std::uint64_t recordsVersion() const noexcept { return recordsVersion_.value(); }

  void Play();
  void Pause();
  void Stop();
  void Clear();
  [[nodiscard]] bool isPlaying() const noexcept { return state_ == State::Playing; }
  [[nodiscard]] bool isPaused() const noexcept { return state_ == State::Paused; }
  [[nodiscard]] bool isStopped() const noexcept { return state_ == State::Stopped; }

  void Awake() override;

 private:
  enum class State { Stopped, Playing, Paused };
  std::vector<Particle> records_;
  State state_ = State::Stopped;
  int setCount_ = 0;
  VersionStamp recordsVersion_;
};

}  // namespace engine
