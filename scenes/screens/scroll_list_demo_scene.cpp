// The scroll list demonstration: ChooseButton opens a popup, "Choose a pet", with a row per pet
// (its number and its name); a tap on a row picks it (the PickedPet label shows it) and the
// popup goes 0.1 s later; CloseListButton closes it with nothing picked. The list is 30 pixels
// taller than its view: 0.1 s after it opens it may be scrolled by a drag on it, and each change
// of its scroll position is logged ("Vector: (x, y)", 1 the top, 0 the bottom).
#include <string>

#include "game/rate/rate_buttons.h"
#include "game/widgets/scroll_list_popup.h"
#include "game/widgets/scroll_list_row.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/vertical_layout_group.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/screens/pet_list_opener.h"
#include "scenes/screens/screen_demo_kit.h"
#include "scenes/screens/screen_demo_scenes.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace screen_demo;

constexpr engine::Vector3 kPopupCentre{512.0f, 384.0f, 0.0f};
constexpr float kRowWidth = 480.0f;

// One row: its image, height and button, and the key and label texts.
GameObject& PetRow() {
  GameObject& row = GameObject::Create("PetRow");
  row.AddComponent<engine::RectTransform>().sizeDelta = {kRowWidth, 90.0f};
  row.AddComponent<engine::Image>();
  row.AddComponent<engine::LayoutElement>();
  auto& parts = row.AddComponent<game::ScrollListRow>();
  parts.keyText = Text("Key", row, {-200.0f, 0.0f}, {}, {60.0f, 40.0f});
  parts.labelText = Text("Label", row, {40.0f, 0.0f});
  parts.button = row.AddComponent<engine::Button>();
  return row;
}

// The popup: its own canvas above the scene's, the title above the list view. The view hangs
// from its top edge and the content from its own, so the rows stack down from the view's top.
GameObject& PetListPopup() {
  GameObject& root = Canvas("PetListPopup", 1);
  auto& popup = root.AddComponent<game::ScrollListPopup>();
  popup.position = kPopupCentre;
  auto& printer = root.AddComponent<game::DebugVectorPrinter>();
  popup.titleText = Text("ListTitle", root, {0.0f, 370.0f});
  Button("CloseListButton", root, {220.0f, 370.0f}, {50.0f, 30.0f}).onClick.AddPersistentCall(popup, "Close");

  GameObject& view = Element("PetList", root, {0.0f, popup.height / 2.0f}, {popup.width, popup.height});
  view.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
  view.AddComponent<engine::Image>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.onValueChanged.AddPersistentCall(printer, "PrintVector");
  popup.scrollView = scroll;

  GameObject& content = Element("PetListContent", view, {0.0f, 0.0f}, {kRowWidth, 0.0f});
  content.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.0f};
  content.AddComponent<engine::VerticalLayoutGroup>();
  scroll.content = content.GetComponent<engine::RectTransform>();
  popup.content = content.transform();
  popup.rowPrefab = engine::Prefab{"PetRow", PetRow};
  return root;
}

}  // namespace

void BuildScrollListDemoScene() {
  kit::MainCamera();
  GameObject& canvas = Canvas("Canvas");
  auto& opener = canvas.AddComponent<PetListOpener>();
  opener.popupPrefab = engine::Prefab{"PetListPopup", PetListPopup};
  opener.pickedLabel = Text("PickedPet", canvas, {150.0f, 740.0f});
  Button("ChooseButton", canvas, {150.0f, 60.0f}).onClick.AddPersistentCall(opener, "Open");
}

}  // namespace scenes
