#pragma once
// A headless world with the render pass installed and the render module's process-wide state
// cleared before and after.

#include "platform/render/render_service.h"
#include "platform/testing/headless_world.h"

namespace engine::testing {

class RenderWorld {
 public:
  RenderWorld() { InstallRender(world.engine()); }

  struct Reset {
    Reset() { ResetRenderForTests(); }
    ~Reset() { ResetRenderForTests(); }
  };
  Reset reset;  // declared first: clears before the world is built and after it is gone
  HeadlessWorld world;
};

}  // namespace engine::testing
