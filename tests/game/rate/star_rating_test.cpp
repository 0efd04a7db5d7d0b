// The star row: alphas of the stars, the Rated event, and a bad index.
#include "game/rate/star_rating.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/image.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

// These tests run StarRating on a row of ten tinted stars and watch two results: the alpha of each
// star's Image, and the indices that the static Rated event hands to RecordRating. The fixture
// empties the shared list and the event before it adds its handler and clears the event again at
// the end, so no test sees calls meant for another.
std::vector<int> rated;
void RecordRating(int index) { rated.push_back(index); }

class StarRatingTest : public ::testing::Test {
 protected:
  static constexpr int kStars = 10;
  // The alpha of 0.5 is neither lit (1) nor dim (0), so a star that a call skipped stands out in
  // Alphas.
  static constexpr Color kTint{0.2f, 0.4f, 0.6f, 0.5f};

  StarRatingTest() {
    rated.clear();
    StarRating::Rated.Clear();
    StarRating::Rated.Add(&RecordRating);
    GameObject& row = world.Create("Stars");
    rating = &row.AddComponent<StarRating>();
    rating->stars = engine::Array<engine::Ref<GameObject>>(kStars);
    for (int i = 0; i < kStars; ++i) {
      GameObject& star = world.Create("Star", &row);
      star.AddComponent<engine::Image>().color = kTint;
      rating->stars[i] = star;
    }
  }
  ~StarRatingTest() override { StarRating::Rated.Clear(); }

  [[nodiscard]] std::vector<float> Alphas() const {
    std::vector<float> alphas;
    for (const auto& star : rating->stars) alphas.push_back(star->GetComponent<engine::Image>()->color.a);
    return alphas;
  }

  engine::testing::HeadlessWorld world;
  StarRating* rating = nullptr;
};

TEST_F(StarRatingTest, SetRatingLightsTheStarsUpToTheIndexAndRaisesRatedOnce) {
  rating->SetRating(3);
  // The index is inclusive: 3 lights stars 0 to 3, which makes four.
  EXPECT_EQ(Alphas(), (std::vector<float>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
  const Color first = rating->stars[0]->GetComponent<engine::Image>()->color;
  EXPECT_EQ(first, Color(kTint.r, kTint.g, kTint.b, 1.0f));
  EXPECT_EQ(rated, std::vector<int>{3});

  rating->SetRating(kStars - 1);
  EXPECT_EQ(Alphas(), std::vector<float>(kStars, 1.0f));
  rating->SetRating(0);
  EXPECT_EQ(Alphas(), (std::vector<float>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rated, (std::vector<int>{3, 9, 0}));
}

TEST_F(StarRatingTest, ClearStarsDimsEveryStarAndRaisesNothing) {
  rating->SetRating(5);
  rating->ClearStars();
  EXPECT_EQ(Alphas(), std::vector<float>(kStars, 0.0f));
  EXPECT_EQ(rated, std::vector<int>{5});
}

TEST_F(StarRatingTest, AnIndexOutsideTheStarsChangesNothing) {
  rating->SetRating(2);
  const std::vector<float> before = Alphas();
  // With ten stars the last valid index is 9, so 10 is the first one past the end. The throw has
  // to come before any alpha changes or Rated is raised.
  EXPECT_THROW(rating->SetRating(kStars), engine::IndexOutOfRangeError);
  EXPECT_THROW(rating->SetRating(-1), engine::IndexOutOfRangeError);
  EXPECT_EQ(Alphas(), before);
  EXPECT_EQ(rated, std::vector<int>{2});
}

TEST_F(StarRatingTest, StarButtonsCallSetRatingByName) {
  // The method is looked up by this string at run time, so its name is part of the contract.
  rating->gameObject().SendMessage("SetRating", 4);
  EXPECT_EQ(rated, std::vector<int>{4});
}

}  // namespace
}  // namespace game
