#pragma once
// PetJoystickAnimator: on the dog, plays its states from the move joystick's events: run (stick up
// at 0.7 or more), back (stick down), walk (in between), each once until another region or the
// end of the move re-arms it; idle when the move ends. Subscribed while enabled. The static
// stickActive is true while any joystick is being moved.

#include <string>

#include "input/virtual_controls/stick_event_info.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace tasks {

class PetJoystickAnimator : public engine::Script {
 public:
  ENGINE_COMPONENT(PetJoystickAnimator)

  engine::Ref<engine::GameObject> target;  // carries the TaskFlag raised every frame
  std::string dogName;
  bool walkArmed = true;
  bool runArmed = true;
  bool spareArmed = true;  // armed with the others, tested by nothing
  bool backArmed = true;

  static inline bool stickActive = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnStickMoved(const input::StickEventInfo& info);
  void OnStickMoveEnded(const input::StickEventInfo& info);

 private:
  void Unsubscribe();
  // Clears `guard` and arms the other three.
  void Take(bool& guard);
  void Play(std::string_view suffix, float speed);
};

}  // namespace tasks
