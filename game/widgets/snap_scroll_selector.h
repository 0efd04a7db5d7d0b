#pragma once
// SnapScrollSelector: a horizontal row of items in a scroll view whose scroll bar (value 0 to 1)
// is pulled to the nearest item while no finger touches the screen; the centred item grows to
// selectedScale and is drawn on top. NextItem / PreviousItem steer the bar one item along.
//
// With n items, step = 1 / (n - 1) is the scroll value between two neighbours, and item i owns
// the values v with step/2 + (i - 1) x step < v <= clamp(step/2 + i x step, 0, 1). With one item
// the step is infinite and its window's lower bound is not a number: nothing snaps or grows.
// Every pull moves a value 10 % of the way to its goal per frame.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/render/asset_ref.h"
#include "platform/render/sprite.h"
#include "platform/runtime/checked.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace game {

class SnapScrollSelector : public engine::Script {
 public:
  ENGINE_COMPONENT(SnapScrollSelector)

  // Share of the remaining distance a pull covers per frame.
  static constexpr float kPullRate = 0.1f;

  bool showScrollbar = false;  // applied every frame to the scroll bar's object
  engine::Ref<engine::Scrollbar> scrollbar;
  float targetValue = 0.0f;                          // where NextItem / PreviousItem steer to
  bool moving = false;                               // while set, the bar follows targetValue
  engine::AssetRef<engine::Sprite> containerSprite;  // given to SnapContainerObjectName's image
  engine::Ref<engine::RectTransform> content;
  engine::List<engine::Ref<engine::GameObject>> items;  // left to right
  float itemWidth = 0.0f;                               // pixels
  float itemHeight = 0.0f;                              // pixels, also the content's height
  float itemSpacing = 0.0f;
  float selectedScale = 1.0f;
  float selectedScaleRate = 0.0f;  // interpolation factor per frame toward selectedScale
  float otherScaleRate = 0.0f;     // interpolation factor per frame toward 1
  bool snapDisabled = false;
  float stepCount = 0.0f;  // item count - 1, set at Start
  float step = 0.0f;       // 1 / (item count - 1), set at Start

  // Sets the container's sprite, lays the items out and sizes the content.
  void Start() override;
  void Update() override;

  // User-interface handlers.
  void NextItem();
  void PreviousItem();
  // Stops steering; the target becomes the value the player scrolled to.
  void SelectItem();

  // Whether `value` lies in item i's window.
  [[nodiscard]] bool InWindow(int i, float value) const;

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace game
