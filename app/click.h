#pragma once
// The input script's `click OBJECT_NAME`: clicks the user-interface button of the active object
// with that name. A missing object or one without a button is a warning line.

#include <string>

namespace app {

void ClickObject(const std::string& objectName);

}  // namespace app
