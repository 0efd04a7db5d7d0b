#pragma once
// Every call the engine makes into a script runs inside Guarded: a script error (or any other
// exception) ends that one call, is logged at error level as "<Type>: <message>", and the engine
// goes on. Effects made before the throw stay.

#include <exception>
#include <string_view>

#include "platform/runtime/exceptions.h"

namespace engine {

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

}  // namespace engine
