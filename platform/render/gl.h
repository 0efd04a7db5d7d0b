#pragma once
// The low-level graphics state scripts set around their own renders: stored only.

namespace engine {

struct GL {
  // Draw back faces instead of front faces (mirrored views).
  static inline bool invertCulling = false;

  static void ResetForTests() { invertCulling = false; }
};

}  // namespace engine
