#pragma once
// FoundItemUnlocker: a trigger zone of the scene. An object tagged FoundItemTag that enters it
// sets the found-item flag its name names (FoundItemName(n) sets FoundItemKey(n) to 1); other
// objects, and names that match no item, set nothing. Flags are never cleared here.
//
// The zone needs a trigger collider on this object; the physics reports an entry only when one
// of the two colliders moves with a rigidbody (a kinematic one will do).

#include "platform/object/component.h"

namespace game {

class FoundItemUnlocker : public engine::Script {
 public:
  ENGINE_COMPONENT(FoundItemUnlocker)

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
