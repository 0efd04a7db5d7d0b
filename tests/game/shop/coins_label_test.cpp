// The coin label follows the stored coins every frame.
#include "game/shop/coins_label.h"

#include <gtest/gtest.h>

#include "game/common/pet_care_record.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/text.h"

namespace game {
namespace {

// A headless world holds one object with a Text and a CoinsLabel, and every Step lets the label
// write the stored coins into the text. A missing key shows as 0, and a new amount appears after
// the next Step.
TEST(CoinsLabel, ShowsTheStoredCoinsEveryFrame) {
  engine::testing::HeadlessWorld world;
  engine::Text* text = nullptr;
  world.Build([&] {
    auto& label = world.Create("Coins");
    text = &label.AddComponent<engine::Text>();
    label.AddComponent<CoinsLabel>();
  });
  world.Step();
  EXPECT_EQ(text->text, "0");
  engine::PlayerPrefs::SetInt(CoinsKey, 1250);
  world.Step();
  EXPECT_EQ(text->text, "1250");
}

}  // namespace
}  // namespace game
