#pragma once
// Mouse-orbit cameras around a target. MouseOrbitZoomScript (Update) turns with the mouse axes
// scaled by the frame time, zooms with the wheel in proportion to the distance and stands still
// while the primary button is held; MouseOrbitScript (LateUpdate) turns with a fixed factor and
// keeps its distance within [1.5, 5] from the second frame on.

#include "effects/examples/language_script.h"
#include "platform/object/transform.h"

namespace effects {

// The angle brought back once into [-360, 360], then clamped to [min, max].
[[nodiscard]] float ClampAngle(float angle, float min, float max);

class MouseOrbitZoomScript final : public LanguageScript {
 public:
  ENGINE_COMPONENT(MouseOrbitZoomScript)

  // The closest the zoom comes to the target: the camera never passes through it.
  static constexpr float kMinDistance = 0.1f;

  engine::Ref<engine::Transform> target;
  float distance = 10.0f;
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  int yMinLimit = -20;
  int yMaxLimit = 80;
  int zoomSpeed = 25;
  float heightOffset = 0.0f;
  float yaw = 0.0f;
  float pitch = 0.0f;

  void Start() override;
  void Update() override;
};

class MouseOrbitScript final : public LanguageScript {
 public:
  ENGINE_COMPONENT(MouseOrbitScript)

  engine::Ref<engine::Transform> target;
  float distance = 10.0f;
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  int yMinLimit = -20;
  int yMaxLimit = 80;
  float yaw = 0.0f;
  float pitch = 0.0f;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace effects
