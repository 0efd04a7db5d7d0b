/*
 * Looks up a persistent call's method once, when the call is wired, and runs the stored entry at
 * each Invoke. Running checks the target first, then the entry, then that the argument's type is
 * exactly the one the method takes; the first check to fail logs one error and skips the call. The
 * method itself runs inside Guarded, while these checks stay outside it.
 */
#include "platform/ui/ui_event.h"

#include <fmt/format.h>

#include <string>
#include <typeindex>

#include "platform/math/vector.h"
#include "platform/object/world.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace engine::detail {
namespace {

std::string_view ArgumentLabel(std::type_index type) {
  if (type == typeid(void)) return "no argument";
  if (type == typeid(int)) return "an int argument";
  if (type == typeid(float)) return "a float argument";
  if (type == typeid(std::string)) return "a string argument";
  if (type == typeid(bool)) return "a bool argument";
  if (type == typeid(Vector2)) return "a Vector2 argument";
  return "an argument of another type";
}

void ReportMismatch(const Component& target, const std::string& method, std::type_index takes,
                    std::type_index given) {
  Debug::LogError(fmt::format("Persistent call '{}' on {}: the method takes {}, the call gives {}", method,
                              target.ToString(), ArgumentLabel(takes), ArgumentLabel(given)));
}

}  // namespace

void ResolvePersistentCall(PersistentCall& call) {
  const Component* target = call.target.Get();
  if (!target) return;  // reported at each Invoke
  call.entry = target->Methods().Find(call.method);
  if (call.entry) return;
  // The text is built now, while the target is known to exist; the closure holds just this string,
  // so it can run at the build's end without touching the call or its target.
  std::string warning =
      fmt::format("Persistent call '{}': {} has no such method", call.method, target->ToString());
  auto report = [warning = std::move(warning)] { Debug::LogWarning(warning); };
  if (World* world = TryCurrentWorld())
    world->AtBuildEnd(std::move(report));
  else
    report();
}

void RunPersistentCall(const PersistentCall& call, const MessageArg& eventArgument) {
  // Fetched anew at each run, since the target may have been destroyed after wiring. The messages
  // below also need it non-null for ToString().
  Component* target = call.target.Get();
  if (!target) {
    Debug::LogError(fmt::format("Persistent call '{}': its target is missing", call.method));
    return;
  }
  const MethodEntry* entry = call.entry;
  if (!entry) {
    Debug::LogError(
        fmt::format("Persistent call '{}': {} has no such method", call.method, target->ToString()));
    return;
  }
  const std::type_index takes = entry->argType;
  auto run = [&](const MessageArg& argument) { Guarded([&] { entry->call(*target, argument); }); };
  // Fixed arguments match by exact type, with no conversion: an int 3 wired to a method taking a
  // float is reported as a mismatch, and so is one wired to a method taking nothing.
  auto runFixed = [&](const auto& value) {
    const std::type_index given = typeid(value);
    if (takes == given) return run(MessageArg(value));
    ReportMismatch(*target, call.method, takes, given);
  };

  switch (call.argument) {
    case PersistentArgument::Event: {
      // Tested before the types are compared, so a float event can drive a method without
      // parameters; its value is dropped.
      if (takes == typeid(void)) return run(MessageArg{});
      // An empty argument counts as void, so a mismatch reads "the call gives no argument". The
      // method takes something by this point, so an empty argument ends in the report.
      const std::type_index given =
          eventArgument.empty() ? std::type_index(typeid(void)) : eventArgument.type();
      if (takes == given) return run(eventArgument);
      return ReportMismatch(*target, call.method, takes, given);
    }
    case PersistentArgument::Int: return runFixed(call.intArgument);
    case PersistentArgument::Float: return runFixed(call.floatArgument);
    case PersistentArgument::String: return runFixed(call.stringArgument);
    case PersistentArgument::Bool: return runFixed(call.boolArgument);
  }
}

void ThrowPersistentIndex(int index, std::size_t count) {
  throw IndexOutOfRangeError(
      fmt::format("persistent call index {} is out of range ({} calls)", index, count));
}

}  // namespace engine::detail
