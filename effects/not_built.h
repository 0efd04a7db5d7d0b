#pragma once
// Operations whose module is not part of this build yet fail loudly: they raise a script error
// that names the operation, which ends the calling message and is logged.

#include <string>
#include <string_view>

#include "platform/runtime/exceptions.h"

namespace effects {

[[noreturn]] inline void NotBuilt(std::string_view operation) {
  throw engine::InvalidOperationError(std::string(operation) + " is not available yet in this build");
}

}  // namespace effects
