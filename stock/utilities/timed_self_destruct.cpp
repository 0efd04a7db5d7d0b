/*
 * Awake schedules DestroyNow under the same name constant that Table registers it with, so the two
 * have to stay in step.
 */
#include "stock/utilities/timed_self_destruct.h"

#include <string>

#include "platform/object/game_object.h"
#include "stock/utilities/utility_names.h"

namespace stock {

const engine::MethodTable& TimedSelfDestruct::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<TimedSelfDestruct>().Add(
      std::string(DestroyNowMethodName), &TimedSelfDestruct::DestroyNow);
  return table;
}

void TimedSelfDestruct::Awake() { Invoke(DestroyNowMethodName, lifetime); }

void TimedSelfDestruct::DestroyNow() {
  // Comes first, because destroying an object takes its children with it.
  if (detachChildren) transform().DetachChildren();
  Destroy(gameObject());
}

}  // namespace stock
