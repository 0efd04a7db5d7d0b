/*
 * Gives every Object a slot and generation at construction and retires them at destruction, or
 * earlier through InvalidateObject, so old handles stop resolving. Freed slots are reused last in,
 * first out, under a new generation. Inline lookups read a published copy of the table's address
 * and size, which has to be renewed whenever the vector grows.
 */
#include "platform/object/object.h"

#include <fmt/format.h>

#include <vector>

namespace engine {
namespace detail {
namespace {

struct SlotTable {
  std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 is never used, so {0, 0} stays none
  std::vector<std::uint32_t> free;
};

// Never destroyed: objects held by other statics may unregister during static destruction.
SlotTable& Table() {
  static SlotTable* table = new SlotTable;
  return *table;
}

void PublishSlots(const SlotTable& t) noexcept {
  objectSlots = ObjectSlots{t.slots.data(), static_cast<std::uint32_t>(t.slots.size())};
}

int NextInstanceId() {
  static int next = 0;
  return ++next;
}

}  // namespace

Handle RegisterObject(Object* object) {
  SlotTable& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(ObjectSlot{});
    // Growth may move the storage, so lookups need the new address and count before the new handle
    // is used.
    PublishSlots(t);
  }
  t.slots[index].object = object;
  return Handle{index, t.slots[index].generation};
}

void UnregisterObject(Handle handle) noexcept {
  SlotTable& t = Table();
  if (handle.index == 0 || handle.index >= t.slots.size()) return;
  ObjectSlot& slot = t.slots[handle.index];
  if (slot.generation != handle.generation) return;
  slot.object = nullptr;
  // A handle {5, 1} stops matching once slot 5 moves to generation 2; wraparound skips 0, which is
  // reserved for none.
  if (++slot.generation == 0) slot.generation = 1;
  t.free.push_back(handle.index);
}

void ThrowMissingReference(std::string_view typeName) {
  throw MissingReferenceError(
      fmt::format("the {} being accessed has been destroyed or was never set", typeName));
}

void InvalidateObject(Object& object) noexcept {
  UnregisterObject(object.handle_);
  // The destructor unregisters again later; with the none handle that call returns at once.
  object.handle_ = Handle{};
  HierarchyChanged();
  ActivityChanged();
}

}  // namespace detail

Object::Object() : handle_(detail::RegisterObject(this)), instanceId_(detail::NextInstanceId()) {}

Object::~Object() { detail::UnregisterObject(handle_); }

std::string Object::ToString() const { return fmt::format("({})", TypeName()); }

}  // namespace engine
