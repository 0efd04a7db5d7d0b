/*
 * Takes the processor count from the standard library, turning its 0 for "unknown" into 1.
 */
#include "platform/input/system_info.h"

#include <algorithm>
#include <thread>

namespace engine {

int SystemInfo::processorCount() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace engine
