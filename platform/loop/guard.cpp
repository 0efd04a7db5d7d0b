#include "platform/loop/guard.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"

namespace engine {

void LogScriptError(std::string_view typeName, std::string_view message) noexcept {
  try {
    Debug::LogError(fmt::format("{}: {}", typeName, message));
  } catch (...) {  // the log itself failed (out of memory): nothing more to do
  }
}

}  // namespace engine
