#include "effects/core/memory_guard.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <limits>

#include "effects/core/particle_arrays.h"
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

std::uint64_t MachineMemoryBytes() {
  if (const std::uint64_t pretended = pretendedMemory.load()) return pretended;
  const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace

std::string PoolTooLarge(std::int64_t count) {
  const std::uint64_t bytes =
      static_cast<std::uint64_t>(std::max<std::int64_t>(0, count)) * kPoolBytesPerParticle;
  const std::uint64_t memory = MachineMemoryBytes();
  if (bytes <= memory) return {};
  return fmt::format("a pool of {} particles needs {} MB, more than this machine's {} MB of memory", count,
                     bytes >> 20, memory >> 20);
}

void RequireMemoryForPoints(std::int64_t points, std::string_view source) {
  if (std::string refusal = PoolTooLarge(points); !refusal.empty())
    throw engine::ArgumentError(fmt::format("{}: {}", source, refusal));
}

void PretendMachineMemoryForTests(std::uint64_t bytes) { pretendedMemory = bytes; }

}  // namespace effects::detail
