/*
 * Turns a system's own manipulators and the global ones into one list of copies for the work item,
 * the system's own first. Own manipulators are refreshed in place and then copied, while for
 * global ones just the copy is adjusted to the system. Creation appends to one of the two lists
 * that preparation walks, so a new manipulator reaches a pass at the next preparation.
 */
#include "effects/manipulators/manipulator_preparation.h"

#include "effects/core/particle_engine_api.h"

namespace effects {

void PrepareManipulators(ParticleEngineSystem& s, CalculationWorkItem& item) {
  const engine::Transform& relativeTo = *s.systemTransform;
  auto views = std::make_shared<std::vector<ParticleManipulator>>();
  for (const std::shared_ptr<ParticleManipulator>& m : s.manipulators) {
    m->Update();
    m->transformSnapshot.InverseTransformPoint(relativeTo);
    // Comes after Update, which refreshes the target snapshots converted here.
    m->UpdateEffectTargets(relativeTo);
    m->affectsSystem = true;
    views->push_back(m->PassCopy());
  }
  // A global manipulator's per-system values (its transform relative to this system, whether it
  // affects it, the target counters) go into this pass's copy only: the original is shared by
  // every system, whose passes may run at the same time.
  if (ParticleEngineApi::instance) {
    // Wraps the layer into 0 to 31 so that the shift stays in range: layer 35 gives bit 3 and
    // layer -1 gives bit 31.
    const int layerBit = 1 << (((s.systemGameObject->layer % 32) + 32) % 32);
    for (const std::shared_ptr<ParticleManipulator>& m : ParticleEngineApi::instance->manipulators) {
      ParticleManipulator view = m->GlobalPassCopy(s.serialNumber());
      view.affectsSystem = (m->layerMask & layerBit) != 0;
      view.transformSnapshot.InverseTransformPoint(relativeTo);
      views->push_back(std::move(view));
    }
  }
  item.manipulators = std::move(views);
}

std::shared_ptr<ParticleManipulator> CreateManipulator(ManipulatorKind kind, int layerMask,
                                                       engine::Transform& transform,
                                                       ParticleEngineSystem* system, float size,
                                                       float strength) {
  auto m = std::make_shared<ParticleManipulator>();
  m->kind = kind;
  m->layerMask = layerMask;
  m->transformSnapshot.SetTransform(&transform);
  m->size = size;
  // Centred on zero because Contains subtracts the manipulator's position before the box test.
  // With size 4 the box reaches 2 from that position along each axis, whereas the distance test
  // reaches 4.
  m->bounds = engine::Bounds(engine::Vector3::zero, {size, size, size});
  m->strength = strength;
  m->Update();
  const engine::Ref<ParticleEngineSystem> alive(system);
  if (alive) {
    alive->WaitIdle();
    alive->manipulators.push_back(m);
  } else if (ParticleEngineApi::instance) {
    ParticleEngineApi::instance->manipulators.push_back(m);
  } else {
    throw engine::MissingReferenceError("no particle manager for a global manipulator");
  }
  return m;
}

}  // namespace effects
