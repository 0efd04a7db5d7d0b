/*
 * Looks an axis up by name and registers a new one only when none is found, so widgets can share
 * it.
 */
#include "stock/widgets/axis_registration.h"

#include <memory>
#include <string>

namespace stock {

NamedAxisPtr AdoptOrRegisterAxis(std::string_view name) {
  if (NamedAxisPtr existing = VirtualInputHub::FindAxis(name)) return existing;
  auto axis = std::make_shared<NamedAxis>(std::string(name));
  VirtualInputHub::AddAxis(axis);
  return axis;
}

}  // namespace stock
