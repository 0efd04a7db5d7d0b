/*
 * Turns mouse clicks into particle positions painted on colliders. Start works in a fixed order:
 * find the system, set its mode, make sure a paint source exists, then write to that source.
 * Update builds on this setup and paints at most once per press, because it tests for the press
 * and not for a held button.
 */
#include "effects/examples/paint_on_click.h"

#include <string>

#include "effects/core/particle_engine_api.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"

namespace effects {

namespace {
constexpr float kRayLength = 1000.0f;
}  // namespace

void PaintOnClick::Start() {
  if (!system) system = GetComponent<ParticleEngineSystem>();
  if (!system) {
    engine::Debug::Log(gameObject().ToString() + ": " + std::string(PaintSystemMissingMessage));
    return;
  }
  system->sourceMode = ParticleSourceMode::Paint;
  if (!system->paint) ParticleEngineApi::CreatePaint(*system);  // a scene system comes without one
  system->paint->collisionType = collisionType;
  system->inheritSourceVelocity = false;
}

void PaintOnClick::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  // The hit is read only after a successful cast; a click into empty space paints nothing.
  if (!engine::Physics::Raycast(ray, hit, kRayLength)) return;
  ParticleEngineApi::Paint(*system, hit.transform(), engine::Color32(color), hit.point, hit.normal);
}

}  // namespace effects
