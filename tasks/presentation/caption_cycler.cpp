/*
 * Shows the caption at position in the button's label and then steps position on, so setting it to
 * 0 from outside makes the following Next show the first caption.
 */
#include "tasks/presentation/caption_cycler.h"

#include "platform/object/game_object.h"
#include "platform/ui/text.h"
#include "tasks/presentation/cyclic_index.h"

namespace tasks {

const engine::MethodTable& CaptionCycler::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<CaptionCycler>().Add("Next", &CaptionCycler::Next);
  return table;
}

void CaptionCycler::Next() {
  gameObject().GetComponentInChildren<engine::Text>()->text = captions[position];
  position = NextCyclic(position, captions.Count());
}

}  // namespace tasks
