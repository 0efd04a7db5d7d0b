#pragma once
// StarRating: the row of star objects of the rate-us dialog. Each star object counts half a star
// (ten objects give 0.5 to 5.0 stars); a star button calls SetRating with its index, which lights
// that star and the ones before it and raises the static Rated event with the index.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"
#include "platform/runtime/event.h"

namespace game {

class StarRating : public engine::Script {
 public:
  ENGINE_COMPONENT(StarRating)

  // The star objects in order, each with an Image.
  engine::Array<engine::Ref<engine::GameObject>> stars;

  // Raised by SetRating with the chosen star's index. Subscribers remove themselves when disabled.
  using RatedHandler = engine::Event<int>;
  static inline RatedHandler Rated;

  // Stars 0..index at alpha 1, the rest at 0, then raises Rated. An index outside the stars
  // throws IndexOutOfRangeError before any star changes.
  void SetRating(int index);
  // Every star at alpha 0; raises nothing.
  void ClearStars();
  // The alpha of the star's Image, its red, green and blue unchanged.
  static void SetStarAlpha(const engine::Ref<engine::GameObject>& star, float alpha);

  // Callable by name from the star buttons.
  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace game
