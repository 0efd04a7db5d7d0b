/*
 * Tests at run time whether a component is a Behaviour, since others are judged by their object's
 * activity alone.
 */
#include "platform/ui/execute_events.h"

namespace engine::detail {

bool TakesEvents(const Component& component) noexcept {
  if (const auto* b = dynamic_cast<const Behaviour*>(&component)) return b->isActiveAndEnabled();
  return component.gameObject().activeInHierarchy();
}

}  // namespace engine::detail
