#pragma once
// The screen widgets demonstration's two small scripts about the store:
//   CoinGift            AddCoinsButton's handler: adds 100 coins to the stored balance, so that
//                       the coin label shows it change
//   SelectedPetLabel    every frame, the Text on its object shows the stored selected pet as
//                       SavedIntReader reads it: "Selected pet: N"

#include "platform/object/component.h"

namespace scenes {

class CoinGift final : public engine::Script {
 public:
  ENGINE_COMPONENT(CoinGift)

  static constexpr int kCoins = 100;

  void Give();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

class SelectedPetLabel final : public engine::Script {
 public:
  ENGINE_COMPONENT(SelectedPetLabel)

  void Update() override;
};

}  // namespace scenes
