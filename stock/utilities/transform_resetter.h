#pragma once
// TransformResetter: puts its object back where it started. At Start it records its world pose,
// its rigidbody and the transforms of its hierarchy (inactive ones too); ResetAfter(delay) waits `delay`
// seconds of scaled time, then unparents every transform now under it that it did not record,
// restores the pose, stops the body and sends ResetDoneMessageName to the object's components,
// one of which must receive it (an error line otherwise). Each call runs its own wait.

#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "platform/physics/rigidbody.h"

namespace stock {

class TransformResetter final : public engine::Script {
 public:
  ENGINE_COMPONENT(TransformResetter)

  engine::Vector3 originalPosition;
  engine::Quaternion originalRotation = engine::Quaternion::identity;
  std::vector<engine::Ref<engine::Transform>> originalStructure;
  engine::Ref<engine::Rigidbody> body;

  void Start() override;
  void ResetAfter(float delay);
  engine::Coroutine ResetRoutine(float delay);

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace stock
