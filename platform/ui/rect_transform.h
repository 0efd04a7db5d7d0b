#pragma once
// The rectangle of a user-interface element, in screen pixels (origin bottom-left, y up, as
// touches and the mouse report them). It sits beside the object's Transform, which keeps the
// placement; the model is deliberately flat:
//
//   - anchoredPosition is the Transform's local x, y (z untouched): where the pivot sits in its
//     parent. Elements live on a screen-space canvas, so an element's world x, y are pixels.
//   - sizeDelta is the element's size in pixels; pivot (0..1 on each axis) is the point of the
//     rectangle at the Transform's position: (0.5, 0.5) centres it, (0, 0) puts its bottom-left
//     corner there.
//   - ScreenRect() is the rectangle the event system hit-tests: at the world position, size
//     sizeDelta times the absolute lossy scale, rotation ignored. Containment is half-open.
// There are no anchors: a parent's size never stretches its children.

#include <cstdint>

#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/transform.h"
#include "platform/runtime/kept.h"

namespace engine {

class RectTransform final : public Component {
 public:
  ENGINE_COMPONENT(RectTransform)

  Vector2 sizeDelta{100.0f, 100.0f};  // pixels
  Vector2 pivot{0.5f, 0.5f};

  // The Transform's local x and y.
  [[nodiscard]] Vector2 anchoredPosition() const;
  void set_anchoredPosition(const Vector2& value);

  // The rectangle in the element's own space, relative to its pivot: (-pivot * size, size).
  [[nodiscard]] Rect rect() const;
  // The rectangle in screen pixels (see above).
  [[nodiscard]] Rect ScreenRect() const {
    return kept_.Get({transform().placementStamp(), BitsOf(sizeDelta, pivot)},
                     [this] { return MakeScreenRect(); });
  }
  [[nodiscard]] bool ContainsScreenPoint(const Vector2& screenPoint) const {
    return ScreenRect().Contains(screenPoint);
  }

 private:
  [[nodiscard]] Rect MakeScreenRect() const;

  // The last ScreenRect, kept with the transform's placement stamp and the bits of the size and
  // the pivot it was made from.
  struct RectKey {
    std::uint64_t placement = 0;
    Bits<4> fields;
    bool operator==(const RectKey&) const = default;
  };
  mutable Kept<Rect, RectKey> kept_;
};

}  // namespace engine
