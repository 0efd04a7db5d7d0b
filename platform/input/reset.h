#pragma once
// One call that puts the whole input layer back to its start state, for test fixtures: devices and
// the frame snapshot (InputFeed::Reset), Cursor, Screen and Application.

namespace engine {

void ResetInputForTests();

}  // namespace engine
