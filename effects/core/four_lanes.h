#pragma once
// Four particles' floats in one register (GCC vector extensions), for the loops that take four
// particles at a time. The x, y and z of a Vector3 array lie end to end, so three of these hold
// four particles' vectors: lanes (x0 y0 z0 x1) (y1 z1 x2 y2) (z2 x3 y3 z3).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/math/vector.h"

// On x86-64 a function so marked is built twice, for the baseline and for AVX2, and the one the
// processor can run is picked when the program loads: its vectorised loops take twice the
// particles at once and its shuffles take fewer instructions, with the same float operations in
// the same order (no contraction either way), so the same bits. (What it calls must be inlined
// to be built into both.) Not under ThreadSanitizer: its runtime is not up yet when the loader
// runs the resolver that picks the version, and the test programs crash before main.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define EFFECTS_THREAD_SANITIZER
#endif
#elif defined(__SANITIZE_THREAD__)
#define EFFECTS_THREAD_SANITIZER
#endif
#if defined(__x86_64__) && (!defined(__clang__) || __clang_major__ >= 14) && \
    !defined(EFFECTS_THREAD_SANITIZER)
#define EFFECTS_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define EFFECTS_WIDER_VECTORS
#endif

namespace effects {

using Four = float __attribute__((vector_size(16)));
using FourBits = std::int32_t __attribute__((vector_size(16)));

// The three registers' worth of floats from flat float `f` of a Vector3 array.
[[gnu::always_inline]] inline Four Load(const engine::Vector3* v, std::size_t f) {
  Four r;
  std::memcpy(&r, reinterpret_cast<const unsigned char*>(v) + f * sizeof(float), sizeof r);
  return r;
}
[[gnu::always_inline]] inline void Store(engine::Vector3* v, std::size_t f, Four r) {
  std::memcpy(reinterpret_cast<unsigned char*>(v) + f * sizeof(float), &r, sizeof r);
}
[[gnu::always_inline]] inline FourBits Bits(Four r) { return std::bit_cast<FourBits>(r); }

// The x, y and z of four particles from their three registers, and back.
struct Apart {
  explicit Apart(const Four (&v)[3])
      : x(__builtin_shufflevector(__builtin_shufflevector(v[0], v[1], 0, 3, 6, 0), v[2], 0, 1, 2, 5)),
        y(__builtin_shufflevector(__builtin_shufflevector(v[0], v[1], 1, 4, 7, 0), v[2], 0, 1, 2, 6)),
        z(__builtin_shufflevector(__builtin_shufflevector(v[0], v[1], 2, 5, 0, 0), v[2], 0, 1, 4, 7)) {}
  Four x, y, z;
};
struct Together {
  Together(Four x, Four y, Four z)
      : lane{__builtin_shufflevector(__builtin_shufflevector(x, y, 0, 4, 1, 0), z, 0, 1, 4, 2),
             __builtin_shufflevector(__builtin_shufflevector(x, y, 2, 5, 6, 0), z, 1, 5, 0, 2),
             __builtin_shufflevector(__builtin_shufflevector(x, y, 3, 7, 0, 0), z, 6, 0, 1, 7)} {}
  Four lane[3];
};

// A vector repeated over four particles' floats, as the three registers see it.
struct Spread {
  explicit Spread(engine::Vector3 c)
      : lane{{c.x, c.y, c.z, c.x}, {c.y, c.z, c.x, c.y}, {c.z, c.x, c.y, c.z}} {}
  Four lane[3];
};

}  // namespace effects
