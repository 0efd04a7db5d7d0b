#pragma once
// What the screen scripts of the world do, as log lines, since the screen shows neither a turn nor
// a texture's offset. The scene marks what it reports with the two marker components: each object
// carrying EmptyBehaviourA is reported by how it is turned, each carrying EmptyBehaviourB by the
// offset of its material's main texture. A StateReporter's watches, in the first frame and then
// every second, each line that changed:
//   NAME: turned (X, Y, Z)            its local Euler angles, whole degrees from -180 to 180
//   NAME: texture offset (X, Y)       one decimal
// and, in the frame it changes, whether the door shows its hint (`door`'s label):
//   DOOR: hint shown | hint hidden
// The marked objects are those present at Start.

#include "game/widgets/proximity_door.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "scenes/kit/state_reporter.h"

namespace scenes {

// Adds the reports above to `object`.
void ReportMarkedObjects(engine::GameObject& object, game::ProximityDoor& door);

// Logs the door's hint, and gives `report` a watch for each marked object when it starts.
class MarkedObjectReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(MarkedObjectReporter)

  engine::Ref<game::ProximityDoor> door;
  engine::Ref<StateReporter> report;

  void Start() override;
  void LateUpdate() override;

 private:
  bool hintShown_ = false;
};

}  // namespace scenes
