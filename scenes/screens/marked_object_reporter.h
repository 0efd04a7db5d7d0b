#pragma once
// MarkedObjectReporter: logs what the screen scripts of the world do, since the screen shows
// neither a turn nor a texture's offset. The scene marks what it reports with the two marker
// components: each object carrying EmptyBehaviourA is reported by how it is turned, each
// carrying EmptyBehaviourB by the offset of its material's main texture. In the first frame and
// then every second, each line that changed:
//   NAME: turned (X, Y, Z)            its local Euler angles, whole degrees from -180 to 180
//   NAME: texture offset (X, Y)       one decimal
// and, in the frame it changes, whether the door shows its hint (`door`'s label):
//   DOOR: hint shown | hint hidden
// The marked objects are those present at Start.

#include <string>
#include <vector>

#include "game/widgets/proximity_door.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace scenes {

class MarkedObjectReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(MarkedObjectReporter)

  static constexpr float kPeriod = 1.0f;  // seconds

  engine::Ref<game::ProximityDoor> door;

  void Start() override;
  void LateUpdate() override;

 private:
  struct Entry {
    engine::Ref<engine::GameObject> object;
    bool turn = false;  // else: the texture offset
    std::string logged;
  };

  [[nodiscard]] static std::string Describe(const Entry& entry);

  std::vector<Entry> entries_;
  float elapsed_ = 0.0f;
  bool reported_ = false;
  bool hintShown_ = false;
};

}  // namespace scenes
