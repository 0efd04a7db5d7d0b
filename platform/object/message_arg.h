#pragma once
// The one argument of a call by name (timed invocation, SendMessage, a user-interface handler).
// It refers to the caller's value for the duration of the call; a receiver takes it only when the
// types match exactly.

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {

class MessageArg {
 public:
  MessageArg() noexcept = default;  // no argument
  template <class T>
  MessageArg(const T& value) noexcept : value_(&value), type_(typeid(T)) {}  // NOLINT
  // Texts always arrive as std::string.
  MessageArg(const char* text) : text_(text), value_(&text_), type_(typeid(std::string)) {}       // NOLINT
  MessageArg(std::string_view text) : text_(text), value_(&text_), type_(typeid(std::string)) {}  // NOLINT
  MessageArg(const MessageArg&) = delete;
  MessageArg& operator=(const MessageArg&) = delete;

  [[nodiscard]] bool empty() const noexcept { return value_ == nullptr; }
  [[nodiscard]] std::type_index type() const noexcept { return type_; }
  template <class T>
  [[nodiscard]] bool Is() const noexcept {
    return value_ && type_ == std::type_index(typeid(T));
  }
  // Only valid when Is<T>().
  template <class T>
  [[nodiscard]] const T& As() const noexcept {
    return *static_cast<const T*>(value_);
  }

 private:
  std::string text_;
  const void* value_ = nullptr;
  std::type_index type_ = typeid(void);
};

}  // namespace engine
