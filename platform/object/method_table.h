#pragma once
// Methods callable by name. Each component class that can be called by name (timed invocation,
// SendMessage, user-interface handlers) declares its table once, next to the class:
//
//   static const MethodTable& Table();                       // in the class
//   const MethodTable& Methods() const override { return Table(); }
//
//   const MethodTable& PetSpawner::Table() {
//     static const MethodTable table = MethodTable::Of<PetSpawner>()
//         .Add("SpawnPet", &PetSpawner::SpawnPet)       // no argument
//         .Add("SelectSlot", &PetSpawner::SelectSlot);  // one argument (int, float, std::string, ...)
//     return table;
//   }
//
// A derived class chains its base's table with `MethodTable::Of<Derived>(&Base::Table())`;
// look-ups try the own entries first. An entry is found by its name or by its member pointer
// (Script::Invoke(&PetSpawner::SpawnPet, 2.0f) schedules the entry of that pointer).

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/object/message_arg.h"
#include "platform/runtime/callable_bytes.h"

namespace engine {

class Component;

struct MethodEntry {
  std::string name;
  std::type_index argType;  // typeid(void): the method takes no argument
  std::function<void(Component&, const MessageArg&)> call;
  // The member pointer the entry was added with, and its type: FindMember's key.
  std::type_index memberType = typeid(void);
  detail::CallableBytes member;

  // Whether a call with `arg` can reach this method: a method without a parameter takes any call
  // (the argument is dropped); one with a parameter needs an argument of exactly its type.
  [[nodiscard]] bool Accepts(const MessageArg& arg) const noexcept {
    return argType == std::type_index(typeid(void)) || (!arg.empty() && arg.type() == argType);
  }
};

class MethodTable {
 public:
  MethodTable() = default;
  explicit MethodTable(const MethodTable* base) : base_(base) {}

  template <class C>
  class Builder;
  template <class C>
  static Builder<C> Of(const MethodTable* base = nullptr);

  // The entry of that name (own entries first, then the base table's), or nullptr.
  [[nodiscard]] const MethodEntry* Find(std::string_view name) const noexcept;
  // The entry added with that member pointer (own entries first), or nullptr.
  template <class C, class M>
  [[nodiscard]] const MethodEntry* FindMember(M C::*method) const noexcept {
    return FindMember(typeid(method), detail::CallableBytes::Of(method));
  }
  [[nodiscard]] const MethodEntry* FindMember(std::type_index type,
                                              const detail::CallableBytes& member) const noexcept;

  static const MethodTable& Empty();

 private:
  std::vector<MethodEntry> entries_;
  const MethodTable* base_ = nullptr;
};

template <class C>
class MethodTable::Builder {
 public:
  explicit Builder(const MethodTable* base) : table_(base) {}

  Builder&& Add(std::string name, void (C::*method)()) && {
    table_.entries_.push_back(
        MethodEntry{std::move(name), typeid(void),
                    [method](Component& c, const MessageArg&) { (static_cast<C&>(c).*method)(); },
                    typeid(method), detail::CallableBytes::Of(method)});
    return std::move(*this);
  }
  template <class A>
  Builder&& Add(std::string name, void (C::*method)(A)) && {
    using Arg = std::remove_cvref_t<A>;
    table_.entries_.push_back(MethodEntry{
        std::move(name), typeid(Arg),
        [method](Component& c, const MessageArg& arg) { (static_cast<C&>(c).*method)(arg.As<Arg>()); },
        typeid(method), detail::CallableBytes::Of(method)});
    return std::move(*this);
  }

  operator MethodTable() && { return std::move(table_); }  // NOLINT: ends the builder chain

 private:
  MethodTable table_;
};

template <class C>
MethodTable::Builder<C> MethodTable::Of(const MethodTable* base) {
  return Builder<C>(base);
}

}  // namespace engine
