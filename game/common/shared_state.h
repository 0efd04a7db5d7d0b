#pragma once
// Process-wide flags shared by the controller and the task scripts. They keep their values across
// scene loads within a run; ResetSharedState() puts them back for tests.

#include "game/common/saved_values.h"

namespace game {

struct GameFlags {
  // A pet's area or a task item has been picked; cameras and item handlers act only while set.
  static inline bool busy = false;
  static inline bool focusOpen = false;
};

// The waypoint walk of the pet mover: it walks toward waypointIndex - 1 while the index is above 0.
struct WaypointState {
  static inline bool followSecond = false;
  static inline int waypointIndex = 0;
};

// Route state of the second pet mover, read by the controller's task reward and training close.
// The mover class inherits these, so they read as PetRouteMoverAlt::routeDone.
struct PetRouteMoverAltStatics {
  static inline bool routeDone = false;
  static inline int stepCount = 0;
};

inline void ResetSharedState() {
  GameFlags::busy = false;
  GameFlags::focusOpen = false;
  WaypointState::followSecond = false;
  WaypointState::waypointIndex = 0;
  PetRouteMoverAltStatics::routeDone = false;
  PetRouteMoverAltStatics::stepCount = 0;
  ResetSavedValueWarnings();
}

}  // namespace game
