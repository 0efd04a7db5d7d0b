#pragma once
// SavedIntReader: reads the selected pet's slot from the store for scripts that need it.

#include "platform/object/component.h"

namespace game {

class SavedIntReader : public engine::Script {
 public:
  ENGINE_COMPONENT(SavedIntReader)

  // The stored SelectedPetKey: a pet slot 0 to 8, or 10 and 11 for the two views without a pet.
  [[nodiscard]] static int GetSelectedPet();
};

}  // namespace game
