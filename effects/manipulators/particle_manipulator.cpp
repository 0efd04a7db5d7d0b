/*
 * Keeps manipulators and their effects in step with the scene and makes the copies that passes and
 * callers work on. An update refreshes the transform snapshot, then the effects' targets and
 * rotated vectors; vertex targets are copied out of their mesh source into a record, and an index
 * table sets the order in which they are taken. The position in that order is an atomic counter
 * behind a shared pointer. A pass copy shares it with the original, a global pass copy gets one
 * per system, and a clone gets its own.
 */
#include "effects/manipulators/particle_manipulator.h"

#include <numeric>

#include "effects/core/particle_engine_api.h"
#include "platform/render/mesh_filter.h"
#include "platform/runtime/exceptions.h"

namespace effects {

void VertexTargetSource::Fill(const MeshSourceBase& source) {
  instanceId = source.instanceId;
  initialized = source.initialized;
  vertices = source.vertices();
}

// --- ManipulatorEffect ---

void ManipulatorEffect::UpdateTargets() {
  switch (kind) {
    case ManipulatorEffectKind::TransformTargets:
      for (TransformSnapshot& t : targets) t.Update();
      return;
    case ManipulatorEffectKind::MeshTargets: {
      // Without a game object the update stops before Fill, so the record keeps what it last
      // received.
      engine::GameObject* go = meshTarget.gameObject.Get();
      if (!go) return;
      if (!meshTargetSource || go->GetInstanceID() != meshTargetSource->instanceId)
        meshTargetSource = ParticleEngineSystem::CreateMeshSourceObject(go->transform());
      if (meshTargetSource->mesh) {
        const engine::Transform& t = *meshTargetSource->transform;
        meshMatrix = engine::Matrix4x4::TRS(t.position(), t.rotation(), t.localScale());
      }
      // Fill must precede the order check, which compares the table's size with the vertex count
      // just copied.
      meshTarget.Fill(*meshTargetSource);
      RebuildTargetOrderIfStale();
      return;
    }
    case ManipulatorEffectKind::SkinnedMeshTargets: {
      engine::GameObject* go = skinnedMeshTarget.gameObject.Get();
      if (!go) return;
      // Unlike the plain mesh case, a source that is not yet initialized is also created again, so
      // each update retries until one succeeds.
      if (!skinnedMeshTargetSource || go->GetInstanceID() != skinnedMeshTargetSource->instanceId ||
          !skinnedMeshTargetSource->initialized)
        skinnedMeshTargetSource = ParticleEngineSystem::CreateSkinnedMeshSourceObject(go->transform());
      SkinnedMeshSourceObject& source = *skinnedMeshTargetSource;
      if (!source.initialized) return;
      // The passes get the vertices of the skinning queued at the previous update (waited for),
      // then the next one is queued with the bones as they are now: the skinning runs off the
      // main thread, one at a time per source, and what a pass sees never depends on timing.
      skinnedMeshTarget.Fill(source);
      source.UpdateMatrix();
      source.QueueSkinning(source.Skinning());
      RebuildTargetOrderIfStale();
      return;
    }
    default: return;
  }
}

// The table depends on nothing but the vertex count and the order setting, so a different mesh
// with the same count keeps it. If the count drops from 100 to 80, the old table would still hold
// indices up to 99, past the end of the vertices.
void ManipulatorEffect::RebuildTargetOrderIfStale() {
  const VertexTargetSource& source = vertexSource();
  if (source.initialized &&
      (!hasTargetIndices || targetIndices.size() != source.vertexCount() || builtTargetOrder != targetOrder))
    BuildTargetOrder();
}

void ManipulatorEffect::BuildTargetOrder() {
  const VertexTargetSource& source = vertexSource();
  if (!source.initialized) return;
  // Stored through the shared pointer, so pass copies that hold this counter see the reset too.
  nextTarget->store(0);
  systemTargets.clear();  // every system starts the new order from its beginning
  const int n = static_cast<int>(source.vertexCount());
  targetIndices.assign(static_cast<std::size_t>(n), 0);
  switch (targetOrder) {
    case TargetOrder::Random:
      std::iota(targetIndices.begin(), targetIndices.end(), 0);
      ParticleEngineApi::ShuffleIndices(targetIndices);
      break;
    case TargetOrder::Sequential: std::iota(targetIndices.begin(), targetIndices.end(), 0); break;
    case TargetOrder::Reversed:
      // With four vertices this gives 3, 2, 1, 0.
      for (int i = 0; i < n; ++i) targetIndices[static_cast<std::size_t>(i)] = n - 1 - i;
      break;
  }
  hasTargetIndices = true;
  builtTargetOrder = targetOrder;
}

// Returns the same counter for a serial until the order is rebuilt, so a system keeps its place
// from one pass to the next. The first request inserts an empty pointer, which is then replaced by
// a counter at zero.
std::shared_ptr<std::atomic<int>> ManipulatorEffect::SystemTargetCounter(int serial) {
  std::shared_ptr<std::atomic<int>>& counter = systemTargets[serial];
  if (!counter) counter = std::make_shared<std::atomic<int>>(0);
  return counter;
}

void ManipulatorEffect::UpdateTargetPositions(const engine::Transform& relativeTo) {
  for (TransformSnapshot& t : targets) t.InverseTransformPoint(relativeTo);
}

bool ManipulatorEffect::UpdateTarget(int index) {
  // Also guards the modulo below, which would divide by zero.
  if (targets.empty()) throw engine::IndexOutOfRangeError("the effect has no targets");
  const auto n = static_cast<int>(targets.size());
  // Wraps in both directions: with three targets, index 4 picks target 1 and index -1 picks target
  // 2.
  TransformSnapshot& t = targets[static_cast<std::size_t>(((index % n) + n) % n)];
  t.Update();
  return t.hasTransform;
}

// The clone's counter starts at the current value but advances independently. The index table, the
// filled vertices and the per-system counters are not carried over; UpdateTargets on the clone
// fills the first two again.
ManipulatorEffect ManipulatorEffect::Clone() const {
  ManipulatorEffect copy;
  copy.kind = kind;
  copy.transition = transition;
  copy.vector = vector;
  copy.color = color;
  copy.gradient = gradient;
  copy.value = value;
  copy.restoreOnExit = restoreOnExit;
  copy.keepLifetimeAlpha = keepLifetimeAlpha;
  copy.releaseOnExit = releaseOnExit;
  copy.useRotatedVector = useRotatedVector;
  copy.velocityDamping = velocityDamping;
  copy.rate = rate;
  copy.nextTarget->store(nextTarget->load());
  copy.targetOrder = targetOrder;
  for (const TransformSnapshot& t : targets) copy.targets.push_back(t.Clone());
  copy.meshTarget.gameObject = meshTarget.gameObject;
  copy.skinnedMeshTarget.gameObject = skinnedMeshTarget.gameObject;
  if (meshTargetSource) copy.meshTargetSource = meshTargetSource->Clone();
  if (skinnedMeshTargetSource) copy.skinnedMeshTargetSource = skinnedMeshTargetSource->Clone();
  return copy;
}

// --- ParticleManipulator ---

bool ParticleManipulator::Contains(engine::Vector3 p, engine::Vector3 m) const {
  // For the box, inverse is an exact complement, as the comparison flips the result. For the
  // distance test the boundary counts in both modes: with size 2, a particle at distance 2 passes
  // whether inverse is set or not.
  if (shape == ManipulatorShape::Box) return bounds.Contains(p - m) != inverse;
  const float d = engine::Vector3::Distance(p, m);
  return inverse ? d >= size : d <= size;
}

bool ParticleManipulator::InLifetimeRange(float age) const {
  // Both ends are inclusive: with a range of 1 to 3, age 3 passes and 3.1 does not.
  return !lifetimeFilter || (lifetimeMin <= age && age <= lifetimeMax);
}

void ParticleManipulator::Update() {
  // The snapshot is refreshed first, so it stays current even on a disabled manipulator, whose
  // effects are then left as they were.
  if (!transformSnapshot.Update() || !enabled) return;
  transformId = transformSnapshot.instanceId;
  if (kind != ManipulatorKind::SingleEffect && kind != ManipulatorKind::EffectList) return;
  mainEffect.UpdateTargets();
  // Needs the rotation that the snapshot update above has just read.
  mainEffect.RotateVector(transformSnapshot.rotation);
  for (ManipulatorEffect& e : effects) {
    e.UpdateTargets();
    e.RotateVector(transformSnapshot.rotation);
  }
}

void ParticleManipulator::UpdateEffectTargets(const engine::Transform& relativeTo) {
  mainEffect.UpdateTargetPositions(relativeTo);
  for (ManipulatorEffect& e : effects) e.UpdateTargetPositions(relativeTo);
}

// Leaves out transformId and affectsSystem, which Update and the preparation set again.
ParticleManipulator ParticleManipulator::Clone() const {
  ParticleManipulator copy;
  copy.kind = kind;
  copy.mainEffect = mainEffect.Clone();
  copy.layerMask = layerMask;
  copy.transformSnapshot = transformSnapshot.Clone();
  copy.shape = shape;
  copy.size = size;
  copy.bounds = bounds;
  copy.strength = strength;
  copy.smoothing = smoothing;
  copy.falloff = falloff;
  copy.enabled = enabled;
  copy.lifetimeFilter = lifetimeFilter;
  copy.lifetimeMin = lifetimeMin;
  copy.lifetimeMax = lifetimeMax;
  copy.inverse = inverse;
  for (const ManipulatorEffect& e : effects) copy.effects.push_back(e.Clone());
  return copy;
}

ParticleManipulator ParticleManipulator::PassCopy() const {
  // The memberwise copy shares whatever is held by pointer. The lambda below separates the
  // gradient, so later edits to the original's do not reach a running pass, but nextTarget stays
  // shared so that progress made in a pass carries over to the next.
  ParticleManipulator copy = *this;
  auto detach = [](ManipulatorEffect& e) {
    if (e.gradient) e.gradient = std::make_shared<engine::Gradient>(*e.gradient);
    e.meshTargetSource.reset();  // the pass reads the filled records only
    e.skinnedMeshTargetSource.reset();
    e.systemTargets.clear();
  };
  detach(copy.mainEffect);
  for (ManipulatorEffect& e : copy.effects) detach(e);
  return copy;
}

// Not const, because asking for a counter may add one to the original's effects. The counters must
// come from the original: PassCopy empties the copy's own map, and the copy lasts for one pass.
// Systems with serials 7 and 9 thus step through the targets separately.
ParticleManipulator ParticleManipulator::GlobalPassCopy(int serial) {
  ParticleManipulator copy = PassCopy();
  copy.mainEffect.nextTarget = mainEffect.SystemTargetCounter(serial);
  for (std::size_t i = 0; i < effects.size(); ++i)
    copy.effects[i].nextTarget = effects[i].SystemTargetCounter(serial);
  return copy;
}

}  // namespace effects
