#pragma once
// What the main-thread preparation hands to one calculation pass: the source placement, the
// switches the preparation worked out, and a snapshot of everything else the pass reads (the
// settings with their own curves, the engine clock, the active state), so the pass never reads a
// scene object or a field a script may change meanwhile.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "effects/core/particle_settings.h"
#include "effects/sources/mesh_points.h"
#include "effects/sources/paint_source.h"
#include "effects/sources/point_cloud_source.h"
#include "effects/sources/projection_source.h"
#include "effects/turbulence/turbulence.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace effects {

class ParticleEngineSystem;
class ParticleManipulator;

// Delivers one event condition for one particle (installed by the events module); runs on the
// thread where the condition arises.
using ParticleEventSink =
    std::function<void(ParticleEngineSystem& system, int index, ParticleEventCondition)>;

// The clock and hooks that a birth needs, on the main thread or in a pass.
struct BirthContext {
  float engineTime = 0;
  engine::Vector3 parkingPosition;
  const ParticleEventSink* sendEvent = nullptr;  // none: no events
};

struct CalculationWorkItem {
  ParticleEngineSystem* system = nullptr;
  engine::Vector3 sourcePosition;
  engine::Quaternion sourceRotation = engine::Quaternion::identity;
  engine::Vector3 sourceScale{1, 1, 1};
  bool computeSkinnedVertices = false;
  bool useStateColors = false;
  bool hasLayerOffset = false;
  engine::Vector3 layerOffset;
  bool localSpace = false;
  float step = 0;  // seconds, already times the system's time scale
  bool timerFired = false;
  bool hasEvents = false;
  // The events of this pass only post emissions, reading the particle they are raised for: no
  // handler runs (set by the events module's preparation).
  bool eventsOnlyPost = false;

  // The snapshot taken at preparation.
  ParticleSettings settings;
  float engineTime = 0;
  float prepareDeltaTime = 0;  // unscaled, for the fade
  float emitStartTime = 0;
  bool stretchedRendering = false;
  engine::Vector3 parkingPosition;
  std::shared_ptr<const PointCloudSource> activeState;  // State mode
  std::shared_ptr<const MeshPoints> meshPoints;         // MeshSource mode
  std::shared_ptr<SkinnedPoints> skinnedPoints;         // SkinnedMeshSource mode: the pass skins into it
  ParticleEventSink sendEvent;
  // The system's manipulators, then the global ones, as this pass sees them.
  std::shared_ptr<const std::vector<ParticleManipulator>> manipulators;
  // Run after the particle loop when the settings ask for turbulence.
  std::optional<TurbulenceWorkItem> turbulence;
  std::shared_ptr<const PaintPoints> paintPoints;          // Paint mode
  std::shared_ptr<const ProjectedPoints> projectedPoints;  // Projection mode

  [[nodiscard]] BirthContext birthContext() const {
    return {engineTime, parkingPosition, sendEvent ? &sendEvent : nullptr};
  }
};

}  // namespace effects
