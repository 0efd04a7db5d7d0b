#pragma once
// CheckpointCounter: accepts numbered objects (tagged CollectibleTag, named "1", "2", ...) only in
// order; when the next one in the order enters, it counts it and hides itself. A name that is not
// a whole number is an error that ends the message with the counters unchanged.

#include "platform/object/component.h"

namespace tasks {

class CheckpointCounter : public engine::Script {
 public:
  ENGINE_COMPONENT(CheckpointCounter)

  int lastNumber = 0;
  int count = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  void ResetCount();

  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace tasks
