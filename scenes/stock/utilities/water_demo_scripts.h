#pragma once
// The water demonstration's own small scripts.
//   WaterViewReporter  logs "Water hidden views: <n>" whenever the number of hidden water
//                      cameras in the scene changes
//   ResetAnnouncer     receives the transform resetter's message and logs "<object> is back"
//   LampAimer          each frame turns its lamp toward what its eye looks at (FocusRetargeter)

#include <optional>

#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "stock/utilities/focus_retargeter.h"

namespace scenes {

class WaterViewReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(WaterViewReporter)
  int views = 0;
  void LateUpdate() override;
};

class ResetAnnouncer final : public engine::Script {
 public:
  ENGINE_COMPONENT(ResetAnnouncer)
  void ResetDone();
  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

class LampAimer final : public engine::Script {
 public:
  ENGINE_COMPONENT(LampAimer)
  engine::Ref<engine::Transform> lamp;
  engine::Ref<engine::Transform> eye;
  void Start() override;
  void Update() override;

 private:
  std::optional<stock::FocusRetargeter> focus_;
};

}  // namespace scenes
