#pragma once
// ChildTransformHelper: visits its object's direct children at start and changes nothing; scenes
// carry it as a placeholder.

#include "platform/object/component.h"

namespace tasks {

class ChildTransformHelper : public engine::Script {
 public:
  ENGINE_COMPONENT(ChildTransformHelper)

  // The number of direct children visited.
  [[nodiscard]] int VisitChildren() const;

  void Start() override { (void)VisitChildren(); }
};

}  // namespace tasks
