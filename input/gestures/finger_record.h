#pragma once
// FingerRecord: what the gesture engine keeps of one finger from frame to frame. A record is made
// with every field zero or none when its finger first appears and lives while the finger is
// matched from frame to frame. The engine's slots share ownership with whatever is working on a
// record, so a handler that empties the slots cannot pull a record from under the machine.

#include <cstdint>
#include <memory>

#include "input/gestures/gesture_state.h"
#include "platform/input/input.h"
#include "platform/math/vector.h"
#include "platform/object/game_object.h"

namespace input {

struct FingerRecord {
  std::int32_t fingerId = 0;          // the platform's finger id
  std::int32_t touchCount = 0;        // touches in the frame the record was last updated
  engine::Vector2 startPosition;      // where the current one-finger gesture started, pixels
  engine::Vector2 pairStartPosition;  // position when the current pair began
  engine::Vector2 position;           // current position, origin bottom-left, y up
  engine::Vector2 deltaPosition;      // movement since the last frame, as the platform reports it
  engine::Vector2 oldPosition;        // position at the last twist evaluation
  std::int32_t tapCount = 0;          // the platform's tap count
  float deltaTime = 0.0f;             // seconds since the touch's last change, from the platform
  engine::TouchPhase phase = engine::TouchPhase::Began;
  GestureState gestureState = GestureState::PairTouching;  // 0, as made; the engine sets New
  engine::Ref<engine::GameObject> pickedObject;            // picked at touch-down, or none
  // Set while this finger's gesture began over the user interface: its reports other than
  // FingerEnded and FingerCanceled are withheld.
  bool overUiLatch = false;
};

using FingerRecordPtr = std::shared_ptr<FingerRecord>;

}  // namespace input
