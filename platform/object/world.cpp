/*
 * Keeps the current world in one non-owning pointer, shared by a lookup that throws when it is
 * null and one that returns null.
 */
#include "platform/object/world.h"

#include "platform/runtime/exceptions.h"

namespace engine::detail {
namespace {
World* current = nullptr;
}

World& CurrentWorld() {
  if (!current) throw InvalidOperationError("no engine is running");
  return *current;
}

World* TryCurrentWorld() noexcept { return current; }

void SetCurrentWorld(World* world) noexcept { current = world; }

}  // namespace engine::detail
