#pragma once
// ObjectSpawner: makes sure the scene has a user-interface event system. The program runs
// EnsureEventSystem at the end of every scene's build, so no scene is without one and none gets a
// second.

#include "platform/object/component.h"

namespace tasks {

class ObjectSpawner : public engine::Script {
 public:
  ENGINE_COMPONENT(ObjectSpawner)

  // Nothing when an active event system exists; otherwise a new object named
  // EventSystemObjectName with an event system and a standalone input module (forced active).
  static void EnsureEventSystem();
};

}  // namespace tasks
