/*
 * Chains watchers through previous_, so they must be destroyed in reverse order of creation.
 */
#include "platform/object/component_watch.h"

namespace engine {

ComponentWatch::ComponentWatch() noexcept : previous_(detail::componentWatch) {
  detail::componentWatch = this;
}

ComponentWatch::~ComponentWatch() { detail::componentWatch = previous_; }

}  // namespace engine
