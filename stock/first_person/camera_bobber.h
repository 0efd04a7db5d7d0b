#pragma once
// CameraBobber: bobs a rigidbody walker's camera with CurveHeadBob while it moves on the ground,
// and dips it with LandingDip after each landing.

#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/render/camera.h"
#include "stock/first_person/curve_head_bob.h"
#include "stock/first_person/landing_dip.h"
#include "stock/first_person/rigidbody_walker.h"

namespace stock {

class CameraBobber final : public engine::Script {
 public:
  ENGINE_COMPONENT(CameraBobber)

  engine::Ref<engine::Camera> viewCamera;
  engine::Ref<RigidbodyWalker> walker;
  float strideInterval = 4.0f;
  CurveHeadBob motionBob;
  LandingDip landingDip;
  bool previouslyGrounded = false;
  engine::Vector3 originalCameraPosition;

  void Start() override;
  void Update() override;
};

}  // namespace stock
