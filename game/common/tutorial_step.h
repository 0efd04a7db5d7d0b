#pragma once
// The tutorial's steps. Its whole state is the stored TutorialStepKey: 0 not begun, 1 to 13 the
// first stage (30 when done), 14 to 18 the second (25 when done). A step is either waiting for
// the player (a prompt on the hint pointer, a tap, a button) or moves on when its prompt shows.
// The values are stored: they never change.

#include <cstdint>

#include "game/common/pet_care_record.h"
#include "game/common/saved_values.h"
#include "platform/prefs/player_prefs.h"

namespace game {

enum class TutorialStep : int {
  NotBegun = 0,          // the first run: the guest pet arrives, the welcome waits
  Welcomed = 1,          // the welcome was seen; the pet introduction follows
  PetIntroduced = 2,     // the introduction panel waits for its tap
  HomeTour = 3,          // prompt: the pets' corners
  TopBarTour = 4,        // prompt: level, day and coins; a tap from here on creates the next pet
  TapPetPrompt = 5,      // prompt: tap your pet (the last of the interface tour)
  AwaitsArea = 6,        // the player is to pick a pet's area
  AreaTour = 7,          // prompt: the pet's area (the first of the area tour)
  EnergyTour = 8,        // prompt: the energy bar
  OpenCard = 9,          // prompt: open the pet card, which moves the step on
  CloseCard = 10,        // the pet card is open; closing it moves the step on
  CardClosed = 11,       // prompt: the task buttons
  CareItemsTour = 12,    // prompt: food and water (the last of the area tour)
  FirstStageLast = 13,   // prompt: every need cared for
  ShopTour = 14,         // prompt: the pet shop (the first of the second stage)
  AdoptTour = 15,        // prompt: adopting pets
  CornerTour = 16,       // prompt: each pet's corner
  LeaveShopPrompt = 17,  // prompt: leave the shop (the second stage's last prompt)
  LeaveArea = 18,        // leaving the area completes the second stage
  SecondStageLast = 20,  // the start-up takes 14 to 20 back to the second stage's start
  SecondStageDone = 25,
  FirstStageDone = 30,
};

// A stored step below 0, which the game never writes, reads as done where a pet is kept, else
// as not begun (SavedTutorialStep).
[[nodiscard]] inline TutorialStep StoredTutorialStep() {
  return static_cast<TutorialStep>(SavedTutorialStep());
}
inline void StoreTutorialStep(TutorialStep step) {
  engine::PlayerPrefs::SetInt(TutorialStepKey, static_cast<int>(step));
}

}  // namespace game
