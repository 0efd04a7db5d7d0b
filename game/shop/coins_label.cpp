/*
 * Polls the wallet's balance every frame, so code that changes the coins need not notify the
 * label.
 */
#include "game/shop/coins_label.h"

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/text.h"
#include "platform/ui/text.h"

namespace game {

void CoinsLabel::Update() { Require<engine::Text>(*this).text = engine::ToText(CoinWallet::Balance()); }

}  // namespace game
