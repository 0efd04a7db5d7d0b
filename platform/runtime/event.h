#pragma once
// Static multicast events with the engine's semantics.
//
// An Event<Args...> holds an ordered list of handlers. A handler is a (target object, member
// function) pair or a free function, and is identified by exactly that: a member function of
// another signature does not fit the event (an event accepts only handlers of its own type).
//   Add     appends; duplicates are allowed; a null target or function is ignored.
//   Remove  takes out the LAST entry equal to the given one; nothing happens if there is none.
//   Raise   calls the handlers in order of addition, on the caller's thread. It walks the list
//           as it was when the raise began: an Add or Remove made by a handler (or by another
//           thread) during a raise takes effect from the next raise. A handler that throws stops
//           the raise and the exception goes on to the raiser.
// Add and Remove replace the list as a whole under a lock, so any thread may add, remove and
// raise at any time. The event does not know about object lifetime: a subscriber removes itself
// when it is disabled or destroyed (EventSubscription does that for owners that can hold one).
// An event must outlive the subscriptions made on it; engine events are statics that live for
// the whole process.

#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/callable_bytes.h"

namespace engine {

// Removes one handler from its event when destroyed (or on Disconnect). Move-only. It removes
// the last entry equal to its handler, as Remove does.
class EventSubscription {
 public:
  EventSubscription() = default;
  explicit EventSubscription(std::function<void()> remove) : remove_(std::move(remove)) {}
  EventSubscription(EventSubscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
  EventSubscription& operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
      Disconnect();
      remove_ = std::exchange(other.remove_, nullptr);
    }
    return *this;
  }
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  ~EventSubscription() { Disconnect(); }

  // Removes the handler now; later calls do nothing.
  void Disconnect() {
    if (auto remove = std::exchange(remove_, nullptr)) remove();
  }
  [[nodiscard]] bool Connected() const { return static_cast<bool>(remove_); }

 private:
  std::function<void()> remove_;
};

template <typename... Args>
class Event {
  static_assert((!std::is_rvalue_reference_v<Args> && ...),
                "an event passes the same arguments to every handler: no rvalue references");

 public:
  template <typename C>
  using Method = void (C::*)(Args...);
  template <typename C>
  using ConstMethod = void (C::*)(Args...) const;
  using Function = void (*)(Args...);

  constexpr Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <typename T, typename C>
  requires std::derived_from<T, C> &&(!std::is_const_v<T>)void Add(T* target, Method<C> method) {
    if (target && method) Append(Member<C, Method<C>>(target, method));
  }
  template <typename T, typename C>
  requires std::derived_from<T, C>
  void Add(T* target, ConstMethod<C> method) {
    if (target && method) Append(Member<C, ConstMethod<C>>(target, method));
  }
  void Add(Function function) {
    if (function) Append(Free(function));
  }

  template <typename T, typename C>
  requires std::derived_from<T, C> &&(!std::is_const_v<T>)void Remove(T* target, Method<C> method) {
    if (target && method) RemoveLast(Member<C, Method<C>>(target, method));
  }
  template <typename T, typename C>
  requires std::derived_from<T, C>
  void Remove(T* target, ConstMethod<C> method) {
    if (target && method) RemoveLast(Member<C, ConstMethod<C>>(target, method));
  }
  void Remove(Function function) {
    if (function) RemoveLast(Free(function));
  }

  // Add, and a subscription that removes the handler when it goes.
  template <typename T, typename M>
  [[nodiscard]] EventSubscription Subscribe(T* target, M method) {
    if (!target || !method) return {};
    Add(target, method);
    return EventSubscription([this, target, method] { Remove(target, method); });
  }
  [[nodiscard]] EventSubscription Subscribe(Function function) {
    if (!function) return {};
    Add(function);
    return EventSubscription([this, function] { Remove(function); });
  }

  // Calls every handler present when the raise begins, in order of addition.
  void Raise(Args... args) const {
    const std::shared_ptr<const HandlerList> snapshot = Snapshot();
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) handler.invoke(handler.target, handler.callable, args...);
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    handlers_.reset();
  }
  [[nodiscard]] int Count() const {
    const std::shared_ptr<const HandlerList> snapshot = Snapshot();
    return snapshot ? static_cast<int>(snapshot->size()) : 0;
  }

 private:
  using Invoker = void (*)(void* target, const detail::CallableBytes& callable, Args... args);

  struct Handler {
    Invoker invoke;
    void* target;
    detail::CallableBytes callable;
    friend bool operator==(const Handler&, const Handler&) = default;
  };
  using HandlerList = std::vector<Handler>;

  template <typename C, typename M>
  static void InvokeMember(void* target, const detail::CallableBytes& callable, Args... args) {
    (static_cast<C*>(target)->*callable.As<M>())(args...);
  }
  static void InvokeFree(void*, const detail::CallableBytes& callable, Args... args) {
    callable.As<Function>()(args...);
  }

  template <typename C, typename M, typename T>
  static Handler Member(T* target, M method) {
    // The target is stored as the class that declares the method, so a derived pointer and a
    // base pointer to the same object name the same handler.
    const C* self = target;
    return Handler{&InvokeMember<C, M>, const_cast<C*>(self), detail::CallableBytes::Of(method)};
  }
  static Handler Free(Function function) {
    return Handler{&InvokeFree, nullptr, detail::CallableBytes::Of(function)};
  }

  std::shared_ptr<const HandlerList> Snapshot() const {
    std::lock_guard lock(mutex_);
    return handlers_;
  }

  void Append(const Handler& handler) {
    std::lock_guard lock(mutex_);
    auto next = handlers_ ? std::make_shared<HandlerList>(*handlers_) : std::make_shared<HandlerList>();
    next->push_back(handler);
    handlers_ = std::move(next);
  }

  void RemoveLast(const Handler& handler) {
    std::lock_guard lock(mutex_);
    if (!handlers_) return;
    for (std::size_t i = handlers_->size(); i-- > 0;) {
      if ((*handlers_)[i] == handler) {
        auto next = std::make_shared<HandlerList>(*handlers_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        handlers_ = next->empty() ? nullptr : std::move(next);
        return;
      }
    }
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const HandlerList> handlers_;
};

}  // namespace engine
