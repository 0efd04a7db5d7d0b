/*
 * Builds and logs the error line for an exception that Guarded caught, using the thread's
 * innermost call site to say where it happened. A plain Guarded call nested in a GuardedIn
 * therefore reports the enclosing site.
 */
#include "platform/loop/guard.h"

#include <fmt/format.h>

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/printable.h"

namespace engine {

void LogScriptError(std::string_view typeName, std::string_view message) noexcept {
  try {
    const ScriptCallSite* site = detail::CurrentCallSite();
    if (!site) {
      Debug::LogError(fmt::format("{}: {}", typeName, message));
      return;
    }
    // Resolved only now, since the failed call may have destroyed its own component.
    const Component* component = site->component.Get();
    const std::string where = component ? fmt::format("in {}.{} of '{}'", component->TypeName(),
                                                      site->message, Printable(component->gameObject().name))
                                        : fmt::format("in {} of a destroyed object", site->message);
    Debug::LogError(fmt::format("{}: {} ({})", typeName, message, where));
  } catch (...) {  // the log itself failed (out of memory): nothing more to do
  }
}

}  // namespace engine
