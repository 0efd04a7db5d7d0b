#pragma once
// The input script's `click OBJECT_NAME`: presses the user-interface button of the active object
// with that name as a tap at the centre of its rectangle would. A missing object, an inactive
// one, one without a button that takes input and one that something drawn above it covers (an
// open popup) is a warning line and false.

#include <string>

namespace app {

bool ClickObject(const std::string& objectName);

}  // namespace app
