/*
 * Keeps a scroll bar resting on item positions and enlarges the centred item. Start lays out the
 * items and derives step, from which InWindow decides which item owns a scroll value. Update uses
 * that test to snap the bar, to settle targetValue and to pick the item to enlarge. NextItem and
 * PreviousItem shift targetValue and set moving, which makes Update pull the bar along until
 * SelectItem clears it.
 */
#include "game/widgets/snap_scroll_selector.h"

#include "game/common/scene_access.h"
#include "game/widgets/screen_script_names.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/math/vector.h"
#include "platform/object/transform.h"
#include "platform/ui/image.h"

namespace game {

namespace {

constexpr float kItemDepth = 10.0f;  // local z of every item

}  // namespace

void SnapScrollSelector::Start() {
  Require<engine::Image>(engine::GameObject::Find(SnapContainerObjectName)).sprite = containerSprite;

  const int n = items.Count();
  for (int i = 0; i < n; ++i) {
    engine::GameObject& item = *items[i];
    Require<engine::RectTransform>(item).sizeDelta = {itemWidth, itemHeight};
    // A slot is itemWidth + 2 x itemSpacing wide, and item i is centred i + 1.5 slots along. With
    // width 100 and spacing 10 the items sit at 180, 300, 420; the content's two extra slots leave
    // room at both ends.
    const float x = static_cast<float>(2 * i + 3) * (itemWidth / 2.0f + itemSpacing);
    item.transform().set_localPosition({x, 0.0f, kItemDepth});
  }
  content->sizeDelta = {static_cast<float>(n + 2) * (itemWidth + 2.0f * itemSpacing), itemHeight};

  stepCount = static_cast<float>(n - 1);
  step = 1.0f / stepCount;
}

bool SnapScrollSelector::InWindow(int i, float value) const {
  const float low = step * 0.5f + static_cast<float>(i - 1) * step;
  const float high = engine::Mathf::Clamp(step * 0.5f + static_cast<float>(i) * step, 0.0f, 1.0f);
  return low < value && value <= high;
}

void SnapScrollSelector::Update() {
  engine::Scrollbar& bar = *scrollbar;
  bar.gameObject().SetActive(showScrollbar);
  const int n = items.Count();

  if (!snapDisabled && engine::Input::touchCount() == 0) {
    for (int i = 0; i < n; ++i) {
      const float v = bar.value();
      if (InWindow(i, v)) bar.set_value(v + (static_cast<float>(i) * step - v) * kPullRate);
    }
  }

  for (int i = 0; i < n; ++i)
    if (InWindow(i, targetValue)) targetValue += (static_cast<float>(i) * step - targetValue) * kPullRate;

  // Read again after the snap, so the scaling and the steering below work from the value just
  // pulled.
  const float v = bar.value();
  for (int i = 0; i < n; ++i) {
    engine::Transform& item = items[i]->transform();
    const engine::Vector3 scale = item.localScale();
    const bool centred = InWindow(i, v);
    const engine::Vector2 goal =
        centred ? engine::Vector2(selectedScale, selectedScale) : engine::Vector2::one;
    const engine::Vector2 next =
        engine::Vector2::Lerp({scale.x, scale.y}, goal, centred ? selectedScaleRate : otherScaleRate);
    item.set_localScale({next.x, next.y, 0.0f});
    if (centred) item.SetAsLastSibling();
  }

  // Without a touch the snap above pulls back toward the current item in the same frame. For a
  // target one step away the two pulls would balance at about 0.53 of a step, just past the window
  // edge at 0.5, so the bar still crosses over.
  if (moving) bar.set_value(v + (targetValue - v) * kPullRate);
}

void SnapScrollSelector::NextItem() {
  targetValue = engine::Mathf::Clamp(targetValue + step, 0.0f, 1.0f);
  moving = true;
}

void SnapScrollSelector::PreviousItem() {
  targetValue = engine::Mathf::Clamp(targetValue - step, 0.0f, 1.0f);
  moving = true;
}

void SnapScrollSelector::SelectItem() {
  moving = false;
  // Taking over the bar's value makes the next NextItem or PreviousItem step from where the player
  // scrolled.
  targetValue = engine::Mathf::Clamp(scrollbar->value(), 0.0f, 1.0f);
}

const engine::MethodTable& SnapScrollSelector::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<SnapScrollSelector>()
                                               .Add("NextItem", &SnapScrollSelector::NextItem)
                                               .Add("PreviousItem", &SnapScrollSelector::PreviousItem)
                                               .Add("SelectItem", &SnapScrollSelector::SelectItem);
  return table;
}

}  // namespace game
