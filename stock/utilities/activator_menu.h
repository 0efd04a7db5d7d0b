#pragma once
// ActivatorMenu: steps through a list of objects, one at a time. When it wakes, its label shows
// the first object's name (the objects are left as they are); ShowNext (wired to a button, or
// called by other scripts) moves to the next object (after the last: the first), makes that one
// the only active object of the list and shows its name. An empty list fails with an index error.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/checked.h"

namespace stock {

class ActivatorMenu final : public engine::Script {
 public:
  ENGINE_COMPONENT(ActivatorMenu)

  engine::Ref<engine::TextMesh> label;
  engine::Array<engine::Ref<engine::GameObject>> objects;
  int current = 0;

  void Awake() override;
  void ShowNext();

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace stock
