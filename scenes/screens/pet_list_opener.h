#pragma once
// PetListOpener: the caller of the scroll list popup in the scroll list demonstration. Open (the
// choose button's handler) creates a popup listing the pets from `popupPrefab`, names each row
// after its key (PetRow1, PetRow2, ...) so that a script can click it, and listens to the
// popup's ItemSelected: each tapped row shows "Picked: LABEL (KEY)" in `pickedLabel`.

#include <string>
#include <string_view>

#include "game/widgets/scroll_list_popup.h"
#include "platform/object/component.h"
#include "platform/object/prefab.h"
#include "platform/ui/text.h"

namespace scenes {

class PetListOpener final : public engine::Script {
 public:
  ENGINE_COMPONENT(PetListOpener)

  static constexpr std::string_view kTitle = "Choose a pet";
  static constexpr std::string_view kRowPrefix = "PetRow";

  engine::Prefab popupPrefab;
  engine::Ref<engine::Text> pickedLabel;

  void Open();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  void OnPicked(game::ScrollListPopup& popup, const std::string& key, const std::string& label);
};

}  // namespace scenes
