/*
 * Counts a timer down each frame and reveals one item when it runs out, with ResetAll as the one
 * place that hides the items and rearms the timer.
 */
#include "game/widgets/timed_sequence.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/loop/time.h"

namespace game {

void TimedSequence::Awake() { Instance = this; }

void TimedSequence::Start() { ResetAll(); }

void TimedSequence::Update() {
  if (!finished) {
    timer -= engine::Time::deltaTime();
    if (timer <= 0.0f) {
      // Restarts from the full interval, so overshoot is dropped: with interval 1 and 0.2 s left,
      // a 0.5 s frame still waits a whole second for the next step.
      timer = interval;
      if (nextIndex >= std::min(count, items.Length())) {
        finished = true;
        nextIndex = 0;
      } else {
        items[nextIndex]->SetActive(true);
        ++nextIndex;
      }
    }
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::DownArrow)) ResetAll();
}

void TimedSequence::ResetAll() {
  for (const auto& item : items) item->SetActive(false);
  timer = interval;
  nextIndex = 0;
  finished = false;
}

const engine::MethodTable& TimedSequence::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<TimedSequence>().Add("ResetAll", &TimedSequence::ResetAll);
  return table;
}

}  // namespace game
