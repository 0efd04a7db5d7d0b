/*
 * Holds the process-wide switches, created with their defaults on first use.
 */
#include "platform/kits/kit_switches.h"

namespace engine {

KitSwitches& KitSwitches::Current() {
  static KitSwitches switches;
  return switches;
}

}  // namespace engine
