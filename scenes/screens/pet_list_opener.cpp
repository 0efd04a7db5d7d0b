/*
 * Opens a scroll list popup filled from a fixed list of pets and writes the picked row into a
 * label. Open builds the entries, creates the popup, subscribes OnPicked and renames the rows; a
 * later tap comes back through OnPicked.
 */
#include "scenes/screens/pet_list_opener.h"

#include <fmt/format.h>

#include <array>

#include "game/controller/controller_names.h"
#include "game/widgets/scroll_list_row.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace scenes {
namespace {

// The pets listed, keyed by their number.
constexpr std::array kPets{game::PetName1, game::PetName2, game::PetName3, game::PetName4,
                           game::PetName5, game::PetName6, game::PetName7};

}  // namespace

void PetListOpener::Open() {
  game::ScrollListPopup::Entries entries;
  // Keys count from 1, so the pet at index 0 has the key "1".
  for (std::size_t i = 0; i < kPets.size(); ++i) entries[std::to_string(i + 1)] = std::string(kPets[i]);
  const engine::Ref<game::ScrollListPopup> popup =
      game::ScrollListPopup::Create(popupPrefab, std::string(kTitle), entries);
  popup->ItemSelected.Add(this, &PetListOpener::OnPicked);
  engine::Transform& content = *popup->content;
  // Takes each name from the row's own key text, not from its child index, so it holds whatever
  // order the popup lists them in. The rows must exist once Create returns.
  for (int i = 0; i < content.childCount(); ++i) {
    engine::GameObject& row = content.GetChild(i).gameObject();
    row.name = std::string(kRowPrefix) + row.GetComponent<game::ScrollListRow>()->keyText->text;
  }
}

void PetListOpener::OnPicked(game::ScrollListPopup& /*popup*/, const std::string& key,
                             const std::string& label) {
  pickedLabel->text = fmt::format("Picked: {} ({})", label, key);
}

const engine::MethodTable& PetListOpener::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<PetListOpener>().Add("Open", &PetListOpener::Open);
  return table;
}

}  // namespace scenes
