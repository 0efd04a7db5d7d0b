// The memory guard leaves room for the rest of the program: a pool may take half of the memory
// available, so an 8192 x 8192 image (about 19 GB of pool) is refused with 24 GB available. And
// an allocation that fails while a system is made is refused as the guard refuses, an
// ArgumentError with no system left behind, not a std::bad_alloc thrown out.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "effects/core/memory_guard.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

constexpr std::uint64_t kGigabyte = std::uint64_t{1} << 30;

class MemoryGuardRoomTest : public testing::ParticleFixture {
 protected:
  ~MemoryGuardRoomTest() override { detail::PretendMachineMemoryForTests(0); }
};

TEST_F(MemoryGuardRoomTest, APoolMayTakeHalfOfTheMemoryAvailable) {
  detail::PretendMachineMemoryForTests(24 * kGigabyte);
  const std::string refusal = detail::PoolTooLarge(std::int64_t{8192} * 8192);
  EXPECT_EQ(refusal.rfind("a pool of 67108864 particles needs ", 0), 0u) << refusal;
  EXPECT_NE(refusal.find(" MB, more than half of the 24576 MB of memory available"), std::string::npos)
      << refusal;
  EXPECT_EQ(detail::PoolTooLarge(std::int64_t{4096} * 4096), "");
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PETCARE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PETCARE_SANITIZED 1
#endif
#endif

#ifndef PETCARE_SANITIZED
// The process's address space in bytes, from /proc/self/statm (pages).
std::uint64_t AddressSpaceBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGE_SIZE));
}

// Makes a system of `picture` with the address space limited to 256 MB more than is in use: 0
// when that is refused in the guard's way with no system left, else what went wrong.
int MakeWithLittleRoom(const engine::AssetRef<engine::Texture2D>& picture, const ParticleEngineApi& manager) {
  const std::size_t systems = manager.particleSystems.size();
  const rlimit limit{AddressSpaceBytes() + 256 * (std::uint64_t{1} << 20), RLIM_INFINITY};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) return 3;
  try {
    (void)ParticleEngineApi::CreateSystem(std::vector{picture});
    return 4;
  } catch (const engine::ArgumentError& e) {
    const std::string message = e.what();
    if (message.find(" of 4194304 particles: there was not enough memory to make it") == std::string::npos)
      return 5;
    return manager.particleSystems.size() == systems ? 0 : 6;
  } catch (const std::bad_alloc&) {
    return 7;
  }
}
#endif

// The guard lets a 2048 x 2048 image through (it pretends a vast memory), and its pool of about a
// gigabyte cannot be allocated.
TEST_F(MemoryGuardRoomTest, AnAllocationFailureWhileMakingASystemIsRefusedAndLeavesNoSystem) {
#ifdef PETCARE_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than a limit can leave";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  detail::PretendMachineMemoryForTests(std::uint64_t{1} << 50);
  const auto picture = engine::AssetRef<engine::Texture2D>::Make(2048, 2048);
  EXPECT_EXIT(std::_Exit(MakeWithLittleRoom(picture, *manager)), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace effects
