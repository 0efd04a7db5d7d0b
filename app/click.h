#pragma once
// The input script's `click OBJECT_NAME`: clicks the user-interface button of the active object
// with that name. A missing object, an inactive one or one without a button that takes input is
// a warning line (the name escaped) and false.

#include <string>

namespace app {

bool ClickObject(const std::string& objectName);

}  // namespace app
