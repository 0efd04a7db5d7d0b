#include "effects/core/memory_guard.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>

#include "effects/core/particle_arrays.h"
#include "effects/core/particle_engine_system.h"
#include "effects/core/particle_types.h"
#include "platform/runtime/exceptions.h"

namespace effects::detail {
namespace {

// What one particle of a pool takes at least: our record, the engine's, and every array.
constexpr std::uint64_t kPoolBytesPerParticle = 2 * sizeof(Particle)
#define EFFECTS_ARRAY_BYTES(type, name) +sizeof(type)
                                                        EFFECTS_PARTICLE_ARRAYS(EFFECTS_ARRAY_BYTES)
#undef EFFECTS_ARRAY_BYTES
    ;

std::atomic<std::uint64_t> pretendedMemory{0};

// The memory the kernel could give now without swapping (MemAvailable), else the free pages.
std::uint64_t AvailableMemoryBytes() {
  if (const std::uint64_t pretended = pretendedMemory.load()) return pretended;
  if (std::FILE* info = std::fopen("/proc/meminfo", "r")) {
    char line[128];
    unsigned long long kilobytes = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, info))
      found = std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1;
    std::fclose(info);
    if (found) return static_cast<std::uint64_t>(kilobytes) << 10;
  }
  const long pages = ::sysconf(_SC_AVPHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace

std::string PoolTooLarge(std::int64_t count) {
  const std::uint64_t bytes =
      static_cast<std::uint64_t>(std::max<std::int64_t>(0, count)) * kPoolBytesPerParticle;
  // Half of it: the rest of the program, the sources and the engine's own copies need room too.
  const std::uint64_t available = AvailableMemoryBytes();
  if (bytes <= available / 2) return {};
  return fmt::format("a pool of {} particles needs {} MB, more than half of the {} MB of memory available",
                     count, bytes >> 20, available >> 20);
}

void RequireMemoryForPoints(std::int64_t points, std::string_view source) {
  if (std::string refusal = PoolTooLarge(points); !refusal.empty())
    throw engine::ArgumentError(fmt::format("{}: {}", source, refusal));
}

void RefuseUnmadeSystem(ParticleEngineSystem* system, std::string_view what) {
  if (system) {
    system->WaitIdle();
    engine::Object::DestroyImmediate(system->systemGameObject);
  }
  throw engine::ArgumentError(fmt::format("{}: there was not enough memory to make it", what));
}

void PretendMachineMemoryForTests(std::uint64_t bytes) { pretendedMemory = bytes; }

}  // namespace effects::detail
