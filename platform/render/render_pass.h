#pragma once
// Internal: one camera's render and the frame's render pass, headless. A render finds the
// enabled renderers on active objects whose layer the camera's culling mask holds and whose world
// bounds meet its view frustum, and calls OnWillRenderObject on every script of each such
// renderer's object (disabled scripts included, as the engine does: scripts check `enabled`
// themselves), with the camera as Camera::current. Every call into a script is guarded.

#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/matrix4x4.h"
#include "platform/object/object.h"

namespace engine {

class Camera;
class Renderer;

namespace detail {

struct RenderAccess {
  // Renders `camera` once (recorded in the render log); the renderers it saw are appended to
  // `seen` when given, which the frame pass does and Camera::Render does not.
  static void RenderOnce(Camera& camera, std::vector<Ref<Renderer>>* seen);
  // The frame's pass: every enabled camera on an active object by depth (creation order on ties),
  // then OnBecameVisible / OnBecameInvisible for each renderer whose visibility changed.
  static void RenderFrame();
  static void ClearVisibility();
};

// Whether the box meets the frustum of the clip-space transform `viewProjection` (conservative:
// a box near a frustum corner may count as inside).
[[nodiscard]] bool BoundsInFrustum(const Matrix4x4& viewProjection, const Bounds& bounds);

}  // namespace detail
}  // namespace engine
