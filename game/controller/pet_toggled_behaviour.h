#pragma once
// PetToggledBehaviour: the pet's free-movement behaviour, switched as a whole. The drag task's
// handler and the training walk's mover disable it while they hold the pet; the drag view's
// restore (MainGameController::ZoomCameraToTask outside drag mode) enables it again. It carries
// no behaviour of its own here: what it switches is its enabled flag.

#include "platform/object/component.h"

namespace game {

class PetToggledBehaviour : public engine::Script {
 public:
  ENGINE_COMPONENT(PetToggledBehaviour)
};

}  // namespace game
