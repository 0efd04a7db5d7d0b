#pragma once
// MainGameController: when the drag-and-drop handlers act on an item (controller_care_items.cpp),
// asked by the handlers and by the listing of what a player can drop where.
//
// Care items A to D and the drag-task tool act in free play; the bath tools in the bath's mode,
// each in its turn of the ring A, B, C, D, tool D only once the stage menu's hint step has run.

#include <string_view>

#include "game/common/shared_state.h"
#include "platform/object/object.h"

namespace engine {
class GameObject;
}

namespace game {

class MainGameController;

// The stored modes the handlers read at every drag event.
[[nodiscard]] bool InFreePlay();
[[nodiscard]] bool InBathMode();
// The drag task runs (care item C dropped on the pet): its tool is rubbed over the pet.
[[nodiscard]] bool DragTaskRunning();

namespace detail {
// The parts of the rules below read once an area is focused.
[[nodiscard]] bool SelectedInFreePlay(int slot);
[[nodiscard]] bool PetCreatedIn(int slot);
}  // namespace detail

// The listing asks the three rules below for every slot's labels every frame, mostly with no area
// focused: the focus flag is read first, inline.
//
// Free play with `slot`'s pet focused, as the task tick and the drop handlers see it: an area
// focused in free play, the selected slot, and a pet there (the slot unlocked or holding one).
[[nodiscard]] inline bool FocusedInFreePlay(int slot) {
  return GameFlags::busy && detail::SelectedInFreePlay(slot);
}
// Care items A, B and D act for the focused pet: their bar is on the task panel, which the drag
// task slides away while it runs.
[[nodiscard]] inline bool CareItemsOffered(int slot) { return FocusedInFreePlay(slot) && !DragTaskRunning(); }
// Care item C dropped on the focused pet starts the drag task: the drag task not running and a
// pet created in the slot. The task tick arms the drop while the pointer is over that pet.
[[nodiscard]] inline bool DragTaskStartable(int slot) {
  return CareItemsOffered(slot) && detail::PetCreatedIn(slot);
}

// Care item A or B (named by the key prefix of its placement) can be placed for `pet`: none is
// stored for that pet and none is being handled (the seconds before its key is written).
[[nodiscard]] bool CareItemPlaceable(const MainGameController& c, std::string_view keyPrefix, int pet);

// In the bath's mode with the bath pet out, and not winding the bath down (EndTaskButton pressed,
// the toggle not yet run).
[[nodiscard]] bool Bathing(const MainGameController& c);
// Tool D filled its bar: the bath waits for EndTaskButton, and a second round would pay nothing.
[[nodiscard]] bool BathDone();
// Tool D, the last of the ring, waits for the stage menu's hint step.
[[nodiscard]] bool LastBathToolWaits();

// The tool whose turn it is and that works now over the bath pet's body and its part (B and D),
// or over the zone round them (A and C); none once the bath is done.
[[nodiscard]] engine::Ref<engine::GameObject> BathToolOverThePet(const MainGameController& c);
[[nodiscard]] engine::Ref<engine::GameObject> BathToolOverTheZone(const MainGameController& c);

}  // namespace game
