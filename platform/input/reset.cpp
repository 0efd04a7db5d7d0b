/*
 * Runs the separate resets of the input layer in turn, from the input feed to the application.
 */
#include "platform/input/reset.h"

#include "platform/input/application.h"
#include "platform/input/cursor.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"

namespace engine {

void ResetInputForTests() {
  InputFeed::Reset();
  Cursor::ResetForTests();
  Screen::ResetForTests();
  Application::ResetForTests();
}

}  // namespace engine
