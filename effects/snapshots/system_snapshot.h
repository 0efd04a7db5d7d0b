#pragma once
// System snapshots: the complete state of a particle system at one moment (its settings, its
// per-particle arrays and optionally its transform), kept in memory in a hidden holder system
// parented under the system, so the system can later be put back into that state at once or by
// a timed transition that blends every particle from where it is to where it was.
//
// Threads. The arrays are copied by items on the system's serial queue, so a capture never tears
// against a pass and an apply always runs after the pass that was running when the load started.
// The settings are copied on the main thread while the system is idle.

#include <memory>
#include <string>
#include <string_view>

#include "effects/core/particle_engine_system.h"
#include "effects/manipulators/transform_snapshot.h"

namespace effects {

inline constexpr std::string_view SnapshotNamePrefix = "Snapshot ";
inline constexpr std::string_view SnapshotHolderWarning =
    "A snapshot holder cannot save snapshots of its own";
inline constexpr std::string_view NoSnapshotsMessage = "The particle system has no snapshots to load";
inline constexpr std::string_view SnapshotNotFoundPrefix = "No snapshot named '";
inline constexpr std::string_view LogMessageEnd = "'";

class SystemSnapshot {
 public:
  std::string name;
  float time = 0;      // engine time of the capture
  float lifetime = 0;  // the system's lifetime then
  int particleCount = 0;
  engine::Ref<ParticleEngineSystem> settings;  // the holder
  TransformSnapshot transformSnapshot;
  int loadMode = 0;  // 0 settings and particles, 1 settings only, 2 particles only
  bool applyTransform = true;
  float transitionFactor = 1.0f;
  int transitionEase = 0;  // 0 the system's ease, 1 linear, 2 ease in, 3 ease out

  // Takes the transform, copies the settings into the holder and queues the copy of the arrays.
  void CaptureSnapshotAsync(ParticleEngineSystem& system);
  // Puts the settings back and queues the copy of the arrays, by loadMode; the transform at once.
  void ApplySnapshotAsync(ParticleEngineSystem& system);
  // A copy with a holder of its own (made under `parent`) holding copies of this one's settings and
  // arrays.
  [[nodiscard]] std::shared_ptr<SystemSnapshot> Clone(engine::Transform* parent) const;
};

}  // namespace effects
