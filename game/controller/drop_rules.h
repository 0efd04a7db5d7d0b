#pragma once
// MainGameController: when the drag-and-drop handlers act on an item (controller_care_items.cpp),
// asked by the handlers and by the listing of what a player can drop where.
//
// Care items A to D and the drag-task tool act in free play; the bath tools in the bath's mode,
// each in its turn of the ring A, B, C, D, tool D only once the stage menu's hint step has run.

#include <string_view>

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
