// The screen widgets demonstration, all on one canvas:
//   Coins            the stored coin count, every frame (CoinsLabel); AddCoinsButton adds 100
//   SelectedPet      the stored selected pet, as SavedIntReader reads it
//   MoreGamesButton  opens the "more games" link (the log prints the link opened)
//   the selector     five items in a row over the SnapBar scroll bar; the bar is pulled to the
//                    nearest item while no finger is down and the centred item grows;
//                    PreviousButton and NextButton steer it one item along, and letting go of
//                    the bar after a drag makes the value dragged to the new goal
#include <array>
#include <string>
#include <string_view>

#include "game/common/saved_int_reader.h"
#include "game/rate/rate_buttons.h"
#include "game/shop/coins_label.h"
#include "game/widgets/screen_script_names.h"
#include "game/widgets/snap_scroll_selector.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/screens/screen_demo_kit.h"
#include "scenes/screens/screen_demo_scenes.h"
#include "scenes/screens/snap_selector_reporter.h"
#include "scenes/screens/store_demo_scripts.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace screen_demo;

constexpr std::array<std::string_view, 5> kItems{"Bone", "Ball", "Bowl", "Bed", "Brush"};
constexpr float kItemSide = 100.0f;  // pixels

void StoreLabels(GameObject& canvas) {
  Text("Coins", canvas, {150.0f, 740.0f}).gameObject().AddComponent<game::CoinsLabel>();
  auto& gift = canvas.AddComponent<CoinGift>();
  Button("AddCoinsButton", canvas, {350.0f, 740.0f}).onClick.AddPersistentCall(gift, "Give");
  GameObject& selected = Text("SelectedPet", canvas, {150.0f, 690.0f}).gameObject();
  selected.AddComponent<game::SavedIntReader>();
  selected.AddComponent<SelectedPetLabel>();
}

void MoreGames(GameObject& canvas) {
  engine::Button& button = Button("MoreGamesButton", canvas, {900.0f, 740.0f});
  button.onClick.AddPersistentCall(button.gameObject().AddComponent<game::OpenLinkButton>(), "OnClick");
}

engine::AssetRef<engine::Sprite> FrameSprite() {
  auto texture = engine::AssetRef<engine::Texture2D>::Make(16, 16);
  texture->name = "SelectorFrame";
  auto sprite = engine::Sprite::Create(texture, {0.0f, 0.0f, 16.0f, 16.0f}, {0.5f, 0.5f});
  sprite->name = "SelectorFrame";
  return sprite;
}

game::SnapScrollSelector& Selector(GameObject& canvas) {
  GameObject& container =
      Element(std::string(game::SnapContainerObjectName), canvas, {512.0f, 450.0f}, {700.0f, 160.0f});
  container.AddComponent<engine::Image>().raycastTarget = false;
  GameObject& content = Element("SnapContent", container, {-350.0f, 0.0f}, {0.0f, 0.0f});
  content.GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.5f};

  GameObject& bar = Element("SnapBar", canvas, {512.0f, 320.0f}, {600.0f, 40.0f});
  bar.AddComponent<engine::Image>();
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();

  auto& selector = canvas.AddComponent<game::SnapScrollSelector>();
  selector.showScrollbar = true;
  selector.scrollbar = scrollbar;
  selector.containerSprite = FrameSprite();
  selector.content = content.GetComponent<engine::RectTransform>();
  for (std::string_view item : kItems)
    selector.items.Add(Text(std::string(item), content, {}, item).gameObject());
  selector.itemWidth = kItemSide;
  selector.itemHeight = kItemSide;
  selector.itemSpacing = 10.0f;
  selector.selectedScale = 1.5f;
  selector.selectedScaleRate = 0.2f;
  selector.otherScaleRate = 0.2f;

  // Taking hold of the bar stops the steering, so that the drag moves it freely; letting go
  // makes the value dragged to the goal.
  auto& trigger = bar.AddComponent<engine::EventTrigger>();
  trigger.Get(engine::EventTriggerType::PointerDown).AddPersistentCall(selector, "SelectItem");
  trigger.Get(engine::EventTriggerType::PointerUp).AddPersistentCall(selector, "SelectItem");
  Button("PreviousButton", canvas, {362.0f, 220.0f}).onClick.AddPersistentCall(selector, "PreviousItem");
  Button("NextButton", canvas, {662.0f, 220.0f}).onClick.AddPersistentCall(selector, "NextItem");
  return selector;
}

}  // namespace

void BuildScreenWidgetsDemoScene() {
  kit::MainCamera();
  GameObject& canvas = Canvas("Canvas");
  StoreLabels(canvas);
  MoreGames(canvas);
  game::SnapScrollSelector& selector = Selector(canvas);
  ReportSnapSelector(kit::Node("SnapReport"), selector);
}

}  // namespace scenes
