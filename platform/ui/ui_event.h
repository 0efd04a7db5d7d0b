#pragma once
// UiEvent<Args...>: the event lists of the user interface (a button's click, a slider's value
// change, an event trigger's entries). An event carries no argument or one. Invoke runs:
//
//   1. persistent calls, in the order added: a target component and a method name, wired by the
//      scene and resolved once through the target's MethodTable when wired. A name the target
//      lacks is a warning when the build that wired it ends (at once outside a build). The call
//      passes either the event's own argument (AddPersistentCall(target, name)) or a fixed int,
//      float, string or bool given when it was added;
//   2. listeners (closures added by code), in the order added.
//
// Each entry runs guarded: a script error ends that entry and the others still run. A target
// that is missing (destroyed or never set), a name the target lacks, or an argument the method
// does not take is one error line at that Invoke, and that entry is skipped.
// Argument matching: a fixed argument needs a method taking exactly that type; the event's own
// argument goes to a method taking exactly its type, or to a method taking none (dropped).
// Entries added or removed while Invoke runs take effect from the next Invoke; the event may even
// be destroyed with its owner by one of its entries.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/loop/guard.h"
#include "platform/object/component.h"

namespace engine {

namespace detail {

enum class PersistentArgument { Event, Int, Float, String, Bool };

struct PersistentCall {
  Ref<Component> target;
  std::string method;
  const MethodEntry* entry = nullptr;  // resolved when wired; null: not found (or no target)
  PersistentArgument argument = PersistentArgument::Event;
  int intArgument = 0;
  float floatArgument = 0.0f;
  std::string stringArgument;
  bool boolArgument = false;
};

// Finds the call's method in its target's table; a missing one is a warning at the build's end.
void ResolvePersistentCall(PersistentCall& call);
// Resolves and runs one persistent call (guarded); `eventArgument` is empty for an event without.
void RunPersistentCall(const PersistentCall& call, const MessageArg& eventArgument);
[[noreturn]] void ThrowPersistentIndex(int index, std::size_t count);

}  // namespace detail

template <class... Args>
class UiEvent {
  static_assert(sizeof...(Args) <= 1, "an event carries at most one argument");

 public:
  using Listener = std::function<void(Args...)>;

  // Scene wiring: the event's own argument (or none), or a fixed argument.
  void AddPersistentCall(Ref<Component> target, std::string method) {
    calls_.push_back(Call(target, std::move(method), detail::PersistentArgument::Event));
  }
  void AddPersistentCall(Ref<Component> target, std::string method, int argument) {
    calls_.push_back(Call(target, std::move(method), detail::PersistentArgument::Int));
    calls_.back().intArgument = argument;
  }
  void AddPersistentCall(Ref<Component> target, std::string method, float argument) {
    calls_.push_back(Call(target, std::move(method), detail::PersistentArgument::Float));
    calls_.back().floatArgument = argument;
  }
  void AddPersistentCall(Ref<Component> target, std::string method, bool argument) {
    calls_.push_back(Call(target, std::move(method), detail::PersistentArgument::Bool));
    calls_.back().boolArgument = argument;
  }
  void AddPersistentCall(Ref<Component> target, std::string method, std::string argument) {
    calls_.push_back(Call(target, std::move(method), detail::PersistentArgument::String));
    calls_.back().stringArgument = std::move(argument);
  }
  // A text literal is a string argument (not a bool).
  void AddPersistentCall(Ref<Component> target, std::string method, const char* argument) {
    AddPersistentCall(target, std::move(method), std::string(argument));
  }

  [[nodiscard]] int GetPersistentEventCount() const noexcept { return static_cast<int>(calls_.size()); }
  // Throw IndexOutOfRangeError outside 0 .. GetPersistentEventCount() - 1.
  [[nodiscard]] const std::string& GetPersistentMethodName(int index) const { return CallAt(index).method; }
  [[nodiscard]] Ref<Component> GetPersistentTarget(int index) const { return CallAt(index).target; }

  // Code listeners. RemoveAllListeners leaves the persistent calls.
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() noexcept { listeners_.clear(); }
  [[nodiscard]] int listenerCount() const noexcept { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    // Snapshots: an entry may change this list or destroy its owner.
    const std::vector<detail::PersistentCall> calls = calls_;
    const std::vector<Listener> listeners = listeners_;
    for (const auto& call : calls) {
      if constexpr (sizeof...(Args) == 0) {
        detail::RunPersistentCall(call, MessageArg{});
      } else {
        detail::RunPersistentCall(call, MessageArg(args...));
      }
    }
    for (const auto& listener : listeners) Guarded([&] { listener(args...); });
  }

 private:
  static detail::PersistentCall Call(Ref<Component> target, std::string method,
                                     detail::PersistentArgument kind) {
    detail::PersistentCall call;
    call.target = target;
    call.method = std::move(method);
    call.argument = kind;
    detail::ResolvePersistentCall(call);
    return call;
  }
  const detail::PersistentCall& CallAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= calls_.size())
      detail::ThrowPersistentIndex(index, calls_.size());
    return calls_[static_cast<std::size_t>(index)];
  }

  std::vector<detail::PersistentCall> calls_;
  std::vector<Listener> listeners_;
};

}  // namespace engine
