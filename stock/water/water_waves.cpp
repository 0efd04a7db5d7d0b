// The water's wave step: offsets that run with the time since the scene loaded, and the two wave
// texture matrices sized to the surface.
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/render/renderer.h"
#include "stock/water/reflective_water.h"
#include "stock/water/water_names.h"

namespace stock {

void ReflectiveWater::Update() {
  const auto renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  const auto material = renderer->sharedMaterial();
  if (!material) return;

  const engine::Vector4 speeds = material->GetVector(WaveSpeedsProperty);
  const float s = material->GetFloat(BaseWaveScaleProperty);
  const engine::Vector4 scales(s, s, s * 0.4f, s * 0.45f);
  // Seconds over 20, in double precision; each speed times scale is a float product.
  const double t = static_cast<double>(engine::Time::timeSinceLevelLoad()) / 20.0;
  const auto offset = [t](float speed, float scale) {
    return static_cast<float>(engine::Mathf::IEEERemainder(t * static_cast<double>(speed * scale), 1.0));
  };
  const engine::Vector4 offsets(offset(speeds.x, scales.x), offset(speeds.y, scales.y),
                                offset(speeds.z, scales.z), offset(speeds.w, scales.w));
  material->SetVector(WaveOffsetsProperty, offsets);
  material->SetVector(WaveScalesProperty, scales);

  const engine::Vector3 size = renderer->bounds().size();
  material->SetMatrix(
      FirstWaveMatrixProperty,
      engine::Matrix4x4::TRS(engine::Vector3(offsets.x, offsets.y, 0.0f), engine::Quaternion::identity,
                             engine::Vector3(size.x * scales.x, size.z * scales.y, 1.0f)));
  material->SetMatrix(
      SecondWaveMatrixProperty,
      engine::Matrix4x4::TRS(engine::Vector3(offsets.z, offsets.w, 0.0f), engine::Quaternion::identity,
                             engine::Vector3(size.x * scales.z, size.z * scales.w, 1.0f)));
}

}  // namespace stock
