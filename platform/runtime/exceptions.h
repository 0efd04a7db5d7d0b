#pragma once
// Script errors: the runtime failures a script can raise. The engine catches each one around a
// single message call (one Update, one timed invocation, one handler), logs it at error level as
// "<TypeName>: <message>" and goes on with the frame. Effects made before the throw stay.

#include <stdexcept>
#include <string>

namespace engine {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // The error's type name as the log shows it.
  [[nodiscard]] virtual const char* TypeName() const noexcept { return "ScriptError"; }
};

#define ENGINE_SCRIPT_ERROR(Name)                                                  \
  class Name : public ScriptError {                                                \
   public:                                                                         \
    using ScriptError::ScriptError;                                                \
    [[nodiscard]] const char* TypeName() const noexcept override { return #Name; } \
  }

// A destroyed or never-set object was used.
ENGINE_SCRIPT_ERROR(MissingReferenceError);
// An index outside an array, list or child list.
ENGINE_SCRIPT_ERROR(IndexOutOfRangeError);
// A value was not of the type asked for.
ENGINE_SCRIPT_ERROR(InvalidCastError);
// A text could not be parsed as the number asked for.
ENGINE_SCRIPT_ERROR(FormatError);
// The preference store could not take a write.
ENGINE_SCRIPT_ERROR(PrefsError);
// A required argument was missing.
ENGINE_SCRIPT_ERROR(ArgumentNullError);
// An argument was outside what the call accepts.
ENGINE_SCRIPT_ERROR(ArgumentError);
// A call that is not valid in the object's current state.
ENGINE_SCRIPT_ERROR(InvalidOperationError);

#undef ENGINE_SCRIPT_ERROR

}  // namespace engine
