/*
 * Draws a chosen rating on the row of stars and then announces it through a static event, so
 * listeners need no reference to the row.
 */
#include "game/rate/star_rating.h"

#include "game/common/scene_access.h"
#include "platform/ui/image.h"

namespace game {

void StarRating::SetRating(int index) {
  static_cast<void>(stars[index]);  // a bad index throws before any star changes
  // With index 2, stars 0 to 2 become opaque and star 3 onwards transparent. The event comes last,
  // so handlers find the row already redrawn.
  for (int i = 0; i < stars.Length(); ++i) SetStarAlpha(stars[i], i <= index ? 1.0f : 0.0f);
  Rated.Raise(index);
}

void StarRating::ClearStars() {
  for (const auto& star : stars) SetStarAlpha(star, 0.0f);
}

void StarRating::SetStarAlpha(const engine::Ref<engine::GameObject>& star, float alpha) {
  engine::Image& image = Require<engine::Image>(star);
  image.color.a = alpha;
}

const engine::MethodTable& StarRating::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<StarRating>()
                                               .Add("SetRating", &StarRating::SetRating)
                                               .Add("ClearStars", &StarRating::ClearStars);
  return table;
}

}  // namespace game
