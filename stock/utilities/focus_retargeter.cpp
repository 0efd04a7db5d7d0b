/*
 * Probe stores the hit and Aim reads it, so Aim acts on the latest Probe and does nothing until
 * one has hit.
 */
#include "stock/utilities/focus_retargeter.h"

#include "platform/object/transform.h"
#include "platform/physics/physics.h"

namespace stock {

void FocusRetargeter::Probe() {
  const engine::Transform& from = source->transform();
  engine::RaycastHit hit;
  hasHit = engine::Physics::Raycast(from.position() + offset, from.forward(), hit, kProbeLength);
  if (hasHit) hitPoint = hit.point;
}

void FocusRetargeter::Aim() {
  if (hasHit) pivot->transform().LookAt(hitPoint);
}

}  // namespace stock
