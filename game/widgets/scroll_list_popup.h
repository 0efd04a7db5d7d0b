#pragma once
// ScrollListPopup: a popup with a title and a vertically scrolling list of rows, one per entry
// of a key -> label table (in the table's insertion order), that reports the row the player taps.
//
//   Ref<ScrollListPopup> popup = ScrollListPopup::Create(prefab, "Pick one", entries);
//   popup->ItemSelected.Add(this, &Screen::OnPicked);   // (popup, key, label)
//
// A tap raises ItemSelected and destroys the popup 0.1 s later (two taps before then raise it
// twice); Close destroys it at the end of the frame. The list does not scroll for the first 0.1 s
// after the layout; then it scrolls as configured, starting at the top.
//
// Layout: the list content is paddingTop + rowHeight x n + spacing x (n - 1) + paddingBottom
// high (n rows; an empty table gives paddingTop + paddingBottom - spacing).

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/runtime/event.h"
#include "platform/runtime/ordered_map.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace game {

class ScrollListPopup : public engine::Script {
 public:
  ENGINE_COMPONENT(ScrollListPopup)

  using Entries = engine::OrderedMap<std::string, std::string>;
  using ItemSelectedHandler = engine::Event<ScrollListPopup&, const std::string&, const std::string&>;

  ScrollListPopup();

  // Raised on a tap with (popup, key, label). It starts with one shared handler that does
  // nothing, which therefore always runs first.
  ItemSelectedHandler ItemSelected;

  engine::Vector3 position{};  // world position given at the layout
  bool horizontalScroll = true;
  bool verticalScroll = true;
  float width = 500.0f;  // pixels, the list view
  float height = 700.0f;
  float rowHeight = 90.0f;
  float spacing = 10.0f;  // pixels between two rows
  int paddingLeft = 10;
  int paddingRight = 10;
  int paddingTop = 20;
  int paddingBottom = 20;
  engine::Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};  // the list view's image
  engine::Color rowColor{0.5f, 0.5f, 0.5f, 1.0f};         // every row's image

  // Parts of the popup prefab.
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::ScrollRect> scrollView;  // with a RectTransform and an Image
  engine::Ref<engine::Transform> content;      // with a VerticalLayoutGroup and a RectTransform
  engine::Prefab rowPrefab;                    // an Image, a LayoutElement and a ScrollListRow

  Entries items;

  // A copy of the prefab at its own pose, titled and laid out with one row per entry. A missing
  // prefab throws ArgumentNullError; a prefab without the component or one of its parts throws
  // MissingReferenceError (the copy made so far stays in the scene).
  [[nodiscard]] static engine::Ref<ScrollListPopup> Create(const engine::Prefab& prefab,
                                                           const std::string& title, const Entries& entries);

  // Destroys the popup's object at the end of the frame.
  void Close();

  // The popup's own steps (see the header comment).
  void Layout();
  engine::Ref<engine::GameObject> AddItem(const std::string& key, const std::string& label);
  void ResetScroll();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  void OnRowTapped(const std::string& key, const std::string& label);
};

}  // namespace game
