/*
 * Finds entries by scanning a class's own table and then each base table in turn, so a derived
 * entry hides a base entry with the same key.
 */
#include "platform/object/method_table.h"

namespace engine {

const MethodEntry* MethodTable::Find(std::string_view name) const noexcept {
  for (const MethodTable* t = this; t; t = t->base_)
    for (const MethodEntry& e : t->entries_)
      if (e.name == name) return &e;
  return nullptr;
}

const MethodEntry* MethodTable::FindMember(std::type_index type,
                                           const detail::CallableBytes& member) const noexcept {
  for (const MethodTable* t = this; t; t = t->base_)
    for (const MethodEntry& e : t->entries_)
      if (e.memberType == type && e.member == member) return &e;
  return nullptr;
}

// Has no entries and no base, so both lookups return nullptr.
const MethodTable& MethodTable::Empty() {
  static const MethodTable table;
  return table;
}

}  // namespace engine
