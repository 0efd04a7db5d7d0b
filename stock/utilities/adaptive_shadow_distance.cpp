/*
 * Each Update measures a height, smooths it into smoothHeight and maps that to one factor from 0
 * to 1, which drives the shadow distance, bias and strength together. Start has to read the sun's
 * strength first, because Update overwrites it on the light.
 */
#include "stock/utilities/adaptive_shadow_distance.h"

#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"

namespace stock {

using engine::Mathf;

void AdaptiveShadowDistance::Start() { originalStrength = sunLight->shadowStrength; }

void AdaptiveShadowDistance::Update() {
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  engine::RaycastHit hit;
  const float height = engine::Physics::Raycast(camera->transform().position(), engine::Vector3::down, hit)
                           ? hit.distance
                           : transform().position().y;
  if (Mathf::Abs(height - smoothHeight) > kFollowGap)
    smoothHeight = Mathf::SmoothDamp(smoothHeight, height, changeSpeed, adaptTime, Mathf::Infinity,
                                     engine::Time::deltaTime());

  const float i = Mathf::InverseLerp(minHeight, maxHeight, smoothHeight);
  engine::QualitySettings::shadowDistance = Mathf::Lerp(minShadowDistance, maxShadowDistance, i);
  // The bias changes fastest near the ground: halfway up, i = 0.5 gives 1 - 0.25 = 0.75, so three
  // quarters of the change is already done.
  sunLight->shadowBias = Mathf::Lerp(minShadowBias, maxShadowBias, 1.0f - (1.0f - i) * (1.0f - i));
  sunLight->shadowStrength = Mathf::Lerp(originalStrength, 0.0f, i);
}

}  // namespace stock
