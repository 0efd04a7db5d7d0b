/*
 * Compares the number in an entering collectible's name with a running count and advances only on
 * the next number. ResetCount starts the order again and is registered by name in the method
 * table.
 */
#include "tasks/collectibles/checkpoint_counter.h"

#include <string>

#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/runtime/log.h"
#include "platform/runtime/parse.h"
#include "tasks/common/task_names.h"

namespace tasks {

void CheckpointCounter::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != CollectibleTag) return;
  lastNumber = engine::ParseInt32(other.name());
  // With count at 2 only "3" is accepted; "2" or "4" still replaces lastNumber.
  if (lastNumber == count + 1) {
    ++count;
    gameObject().SetActive(false);
  }
  engine::Debug::Log(std::string(CheckpointCountLogPrefix) + std::to_string(count));
  engine::Debug::Log(std::string(CheckpointNumberLogPrefix) + std::to_string(lastNumber));
}

void CheckpointCounter::ResetCount() {
  lastNumber = 0;
  count = 0;
}

const engine::MethodTable& CheckpointCounter::Table() {
  static const engine::MethodTable table =
      engine::MethodTable::Of<CheckpointCounter>().Add("ResetCount", &CheckpointCounter::ResetCount);
  return table;
}

}  // namespace tasks
