#pragma once
// Manipulators: regions placed by a scene transform that change the particles inside them (pull,
// push, swirl, or apply effects that set or blend a particle property). Each system holds its
// local manipulators; the manager holds global ones that act on every system whose layer they
// include. This file holds the types and their main-thread operations; applying them inside a
// pass is manipulator_apply.h.
//
// Threads. A pass never reads a manipulator a script may change meanwhile: the preparation hands
// it a copy of every manipulator (with its own per-system values and its own gradients). A local
// manipulator's copy shares `nextTarget` with its original (only that system's passes draw from
// it, one after another). A global manipulator hands out targets to each system from a counter of
// that system's own, so what one system's particles receive never depends on how the passes of
// the other systems interleave.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "effects/manipulators/transform_snapshot.h"
#include "effects/sources/mesh_source.h"
#include "platform/animation/gradient.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix4x4.h"
#include "platform/object/game_object.h"

namespace effects {

enum class ManipulatorKind : std::int32_t {
  None = 0,
  Attraction = 1,
  SteadyAttraction = 2,
  Repulsion = 3,
  SingleEffect = 4,
  EffectList = 5,
  Vortex = 6,
};

// Only Box selects the box test; every other value is a sphere.
enum class ManipulatorShape : std::int32_t { Sphere = 0, Box = 1 };

enum class ManipulatorEffectKind : std::int32_t {
  None = 0,
  Color = 1,
  Velocity = 2,
  Force = 3,
  Size = 4,
  TransformTargets = 5,
  Lifetime = 6,
  Attraction = 7,
  SteadyAttraction = 8,
  Repulsion = 9,
  GradientColor = 10,
  Vortex = 11,
  MeshTargets = 12,
  SkinnedMeshTargets = 13,
};

enum class EffectTransition : std::int32_t { Set = 0, Lerp = 1, MoveTowards = 2 };

enum class TargetOrder : std::int32_t { Random = 0, Sequential = 1, Reversed = 2 };

// What a vertex-target effect hands out, as its passes see it: the vertices of the mesh source
// made for `gameObject` (mesh space for a mesh, skinned world space for a skinned mesh). `vertices`
// is replaced, never changed in place, so a pass holding the old array keeps reading a complete one.
struct VertexTargetSource {
  engine::Ref<engine::GameObject> gameObject;
  int instanceId = 0;
  bool initialized = false;
  VertexArray vertices;

  [[nodiscard]] std::size_t vertexCount() const noexcept { return vertices ? vertices->size() : 0; }
  // Takes the state and the published vertices of `source`.
  void Fill(const MeshSourceBase& source);
};

class ManipulatorEffect {
 public:
  ManipulatorEffectKind kind = ManipulatorEffectKind::None;
  EffectTransition transition = EffectTransition::Set;
  engine::Vector3 vector;
  engine::Vector3 rotatedVector;
  engine::Color color = engine::Color::white;
  std::shared_ptr<engine::Gradient> gradient;  // for GradientColor
  float value = 1.0f;
  std::vector<TransformSnapshot> targets;
  std::shared_ptr<std::atomic<int>> nextTarget = std::make_shared<std::atomic<int>>(0);
  // A global manipulator's counters, one per system it hands targets to, by the system's creation
  // number (main thread only; a pass copy has none).
  std::map<int, std::shared_ptr<std::atomic<int>>> systemTargets;
  VertexTargetSource meshTarget;
  VertexTargetSource skinnedMeshTarget;
  // The sources that fill the two records (main thread only; a pass copy has none).
  std::shared_ptr<MeshSourceObject> meshTargetSource;
  std::shared_ptr<SkinnedMeshSourceObject> skinnedMeshTargetSource;
  engine::Matrix4x4 meshMatrix = engine::Matrix4x4::zero;
  bool useRotatedVector = false;
  bool restoreOnExit = true;
  bool keepLifetimeAlpha = true;
  bool releaseOnExit = true;
  float velocityDamping = 1.0f;
  float rate = 1.0f;
  TargetOrder targetOrder = TargetOrder::Random;
  std::vector<int> targetIndices;
  bool hasTargetIndices = false;  // targetIndices was built (it may be built empty)
  TargetOrder builtTargetOrder = TargetOrder::Random;

  // Main thread: refreshes the targets of the target kinds.
  void UpdateTargets();
  // targetIndices for targetOrder over the vertex source's vertices (when it is initialised).
  void BuildTargetOrder();
  // Rebuilds it when missing, of another length than the vertices, or built for another order.
  void RebuildTargetOrderIfStale();
  void RotateVector(const engine::Quaternion& rotation) { rotatedVector = rotation * vector; }
  void UpdateTargetPositions(const engine::Transform& relativeTo);
  // Refreshes target index % count; whether its transform exists.
  bool UpdateTarget(int index);
  // A deep copy with its own target counter; the copy builds its own vertex order.
  [[nodiscard]] ManipulatorEffect Clone() const;
  // The vertex source of this kind (the skinned one for every kind but MeshTargets).
  [[nodiscard]] const VertexTargetSource& vertexSource() const noexcept {
    return kind == ManipulatorEffectKind::MeshTargets ? meshTarget : skinnedMeshTarget;
  }
  [[nodiscard]] int NextTargetValue() const noexcept { return nextTarget->load(); }
  // The counter system `serial` draws its targets from (made at 0 on first use; main thread).
  [[nodiscard]] std::shared_ptr<std::atomic<int>> SystemTargetCounter(int serial);
};

class ParticleManipulator {
 public:
  ManipulatorKind kind = ManipulatorKind::None;
  ManipulatorEffect mainEffect;
  std::vector<ManipulatorEffect> effects;
  int layerMask = 0;
  TransformSnapshot transformSnapshot;
  ManipulatorShape shape = ManipulatorShape::Sphere;
  float size = 0;
  engine::Bounds bounds;
  float strength = 0;
  float smoothing = 1.0f;
  float falloff = 1.0f;
  bool enabled = true;
  bool inverse = false;
  int transformId = 0;
  bool affectsSystem = true;
  bool lifetimeFilter = false;
  float lifetimeMin = 0;
  float lifetimeMax = 0;

  // The shape test of particle position p against manipulator position m (same space).
  [[nodiscard]] bool Contains(engine::Vector3 p, engine::Vector3 m) const;
  [[nodiscard]] bool InLifetimeRange(float age) const;
  // Main thread: refreshes the snapshot and, for the effect kinds, the effects.
  void Update();
  void UpdateEffectTargets(const engine::Transform& relativeTo);
  // A deep copy; transformId and affectsSystem start as in a new manipulator.
  [[nodiscard]] ParticleManipulator Clone() const;
  // The copy a pass works on: the same values and target counters, its own gradients.
  [[nodiscard]] ParticleManipulator PassCopy() const;
  // The copy a pass of system `serial` works on when this is a global manipulator: as PassCopy,
  // its effects drawing from that system's own target counters (main thread).
  [[nodiscard]] ParticleManipulator GlobalPassCopy(int serial);
};

}  // namespace effects
