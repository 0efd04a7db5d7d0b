#pragma once
// TimedSequence: shows its items one after another, one every `interval` seconds (scaled time)
// after a reset, until `count` items are shown; one interval after the last it is finished. The
// down-arrow key starts it over. A reset happens at Start.
//
// With count 3 and interval t the items appear t, 2t and 3t seconds after the reset and the
// sequence finishes at 4t; with interval 0 one item appears per frame. It never steps past its
// list: it finishes once it has shown min(count, items) items, also when the count is lowered
// below the number already shown.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/checked.h"

namespace game {

class TimedSequence : public engine::Script {
 public:
  ENGINE_COMPONENT(TimedSequence)

  engine::Array<engine::Ref<engine::GameObject>> items;  // shown in this order
  int count = 0;                                         // how many items to show before the sequence ends
  int nextIndex = 0;                                     // the next item to show
  float interval = 0.0f;                                 // seconds between two steps
  float timer = 0.0f;                                    // seconds left until the next step
  bool finished = false;

  // The sequence that woke last (PetVariantBuilder hands it its count).
  static engine::Ref<TimedSequence> Instance;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Hides every item and starts over: the first item is one interval away.
  void ResetAll();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

inline engine::Ref<TimedSequence> TimedSequence::Instance;

}  // namespace game
