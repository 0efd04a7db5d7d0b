#pragma once
// Every call the engine makes into a script runs inside Guarded: a script error (or any other
// exception) ends that one call, is logged at error level as "<Type>: <message>", and the engine
// goes on. Effects made before the throw stay.
//
// GuardedIn also names where the call ran, so the line reads
//   <Type>: <message> (in <Component>.<Message> of '<object>')
// (the object's name escaped; "of a destroyed object" when the call destroyed its own object).

#include <exception>
#include <string_view>

#include "platform/object/component.h"
#include "platform/runtime/exceptions.h"

namespace engine {

// The script call under way on this thread, for the error line.
struct ScriptCallSite {
  Ref<Component> component;
  std::string_view message;  // the engine message or invoked method, e.g. "Update"
  const ScriptCallSite* outer = nullptr;
};

namespace detail {
inline thread_local const ScriptCallSite* currentCallSite = nullptr;
inline const ScriptCallSite*& CurrentCallSite() noexcept { return currentCallSite; }
}  // namespace detail

void LogScriptError(std::string_view typeName, std::string_view message) noexcept;

template <class F>
void Guarded(F&& call) noexcept {
  try {
    call();
  } catch (const ScriptError& e) {
    LogScriptError(e.TypeName(), e.what());
  } catch (const std::exception& e) {
    LogScriptError("Exception", e.what());
  } catch (...) {
    LogScriptError("Exception", "unknown error");
  }
}

template <class F>
void GuardedIn(Ref<Component> component, std::string_view message, F&& call) noexcept {
  const ScriptCallSite*& current = detail::CurrentCallSite();
  const ScriptCallSite site{std::move(component), message, current};
  current = &site;
  Guarded(std::forward<F>(call));
  current = site.outer;
}

}  // namespace engine
