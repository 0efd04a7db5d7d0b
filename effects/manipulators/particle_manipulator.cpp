#include "effects/manipulators/particle_manipulator.h"

#include <numeric>

#include "effects/particle_engine_api.h"
#include "platform/render/mesh_filter.h"
#include "platform/runtime/exceptions.h"

namespace effects {

bool VertexTargetSource::Refresh() {
  engine::GameObject* go = gameObject.Get();
  if (!go) return false;
  instanceId = go->GetInstanceID();
  engine::Ref<engine::MeshFilter> filter = go->GetComponent<engine::MeshFilter>();
  if (!filter || !filter->sharedMesh()) return false;
  const auto mesh = filter->sharedMesh()->vertices();
  auto copy = std::make_shared<std::vector<engine::Vector3>>(mesh.begin(), mesh.end());
  if (!vertices || *vertices != *copy) vertices = std::move(copy);
  initialized = true;
  return true;
}

// --- ManipulatorEffect ---

void ManipulatorEffect::UpdateTargets() {
  switch (kind) {
    case ManipulatorEffectKind::TransformTargets:
      for (TransformSnapshot& t : targets) t.Update();
      return;
    case ManipulatorEffectKind::MeshTargets: {
      engine::GameObject* go = meshTarget.gameObject.Get();
      if (!go) return;
      if (go->GetInstanceID() != meshTarget.instanceId || !meshTarget.initialized) meshTarget.Refresh();
      const engine::Transform& t = go->transform();
      meshMatrix = engine::Matrix4x4::TRS(t.position(), t.rotation(), t.localScale());
      if (meshTarget.initialized && (!hasTargetIndices || targetIndices.size() != meshTarget.vertexCount() ||
                                     builtTargetOrder != targetOrder))
        BuildTargetOrder();
      return;
    }
    default: return;  // skinned vertices come with the skinned-mesh sources
  }
}

void ManipulatorEffect::BuildTargetOrder() {
  const VertexTargetSource& source = vertexSource();
  if (!source.initialized) return;
  nextTarget->store(0);
  const int n = static_cast<int>(source.vertexCount());
  targetIndices.assign(static_cast<std::size_t>(n), 0);
  switch (targetOrder) {
    case TargetOrder::Random:
      std::iota(targetIndices.begin(), targetIndices.end(), 0);
      ParticleEngineApi::ShuffleIndices(targetIndices);
      break;
    case TargetOrder::Sequential: std::iota(targetIndices.begin(), targetIndices.end(), 0); break;
    case TargetOrder::Reversed:
      for (int i = 0; i < n; ++i) targetIndices[static_cast<std::size_t>(i)] = n - 1 - i;
      break;
  }
  hasTargetIndices = true;
  builtTargetOrder = targetOrder;
}

void ManipulatorEffect::UpdateTargetPositions(const engine::Transform& relativeTo) {
  for (TransformSnapshot& t : targets) t.InverseTransformPoint(relativeTo);
}

bool ManipulatorEffect::UpdateTarget(int index) {
  if (targets.empty()) throw engine::IndexOutOfRangeError("the effect has no targets");
  const auto n = static_cast<int>(targets.size());
  TransformSnapshot& t = targets[static_cast<std::size_t>(((index % n) + n) % n)];
  t.Update();
  return t.hasTransform;
}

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
  return copy;
}

// --- ParticleManipulator ---

bool ParticleManipulator::Contains(engine::Vector3 p, engine::Vector3 m) const {
  if (shape == ManipulatorShape::Box) return bounds.Contains(p - m) != inverse;
  const float d = engine::Vector3::Distance(p, m);
  return inverse ? d >= size : d <= size;
}

bool ParticleManipulator::InLifetimeRange(float age) const {
  return !lifetimeFilter || (lifetimeMin <= age && age <= lifetimeMax);
}

void ParticleManipulator::Update() {
  if (!transformSnapshot.Update() || !enabled) return;
  transformId = transformSnapshot.instanceId;
  if (kind != ManipulatorKind::SingleEffect && kind != ManipulatorKind::EffectList) return;
  mainEffect.UpdateTargets();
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
  ParticleManipulator copy = *this;
  auto detach = [](ManipulatorEffect& e) {
    if (e.gradient) e.gradient = std::make_shared<engine::Gradient>(*e.gradient);
  };
  detach(copy.mainEffect);
  for (ManipulatorEffect& e : copy.effects) detach(e);
  return copy;
}

}  // namespace effects
