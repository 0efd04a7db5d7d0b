/*
 * Runs camera renders without drawing and turns what the cameras saw into script messages.
 * RenderFrame sorts the active cameras, lets RenderOnce collect the renderers that pass culling,
 * then compares that set with the previous frame's. Scripts may destroy objects or start another
 * render midway, so the message loops walk snapshots and resolve each Ref again before use.
 */
#include "platform/render/render_pass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/loop/guard.h"
#include "platform/object/game_object.h"
#include "platform/object/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/render/render_log.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"

namespace engine::detail {
namespace {

// Calls `message` on every script of the object (a snapshot: scripts added meanwhile wait).
void SendToScripts(const GameObject& object, void (Script::*message)()) {
  // Scripts are collected first and called afterwards. One destroyed by an earlier call resolves
  // to null and is skipped, and the object itself is not read once the calls begin.
  const auto scripts = RenderState().scriptSnapshots.Take();
  for (const auto& c : object.components())
    if (Script* s = ComponentCast<Script>(c.get())) scripts->emplace_back(s);
  for (const Ref<Script>& script : *scripts)
    if (Script* s = script.Get()) Guarded([&] { (s->*message)(); });
}

// Cameras by depth, creation order on ties, as std::stable_sort orders them, without the buffer
// it allocates: for depths that are all numbers every stable sort gives this one order.
void SortByDepth(std::vector<Ref<Camera>>& cameras) {
  // Dereferences without a check, so the list may hold only live cameras; RenderFrame filters them
  // just before sorting.
  const auto byDepth = [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; };
  // NaN compares false both ways, so stable sorts may disagree about the order; this case is left
  // to std::stable_sort itself.
  if (std::any_of(cameras.begin(), cameras.end(),
                  [](const Ref<Camera>& c) { return std::isnan(c->depth); })) {
    std::stable_sort(cameras.begin(), cameras.end(), byDepth);
    return;
  }
  // Insertion sort that swaps only when strictly smaller, which keeps ties in order. For depths 2,
  // 1, 1 each 1 moves ahead of the 2, and the second stops behind the first.
  for (std::size_t i = 1; i < cameras.size(); ++i)
    for (std::size_t j = i; j > 0 && byDepth(cameras[j], cameras[j - 1]); --j)
      std::swap(cameras[j], cameras[j - 1]);
}

bool Contains(const std::vector<Ref<Renderer>>& list, const Renderer* r) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<Renderer>& e) { return e.Get() == r; });
}

}  // namespace

// Planes from the rows of the clip transform (row3 +- row0, row3 +- row1, row3 +- row2); a box is
// outside when its corner farthest along some plane's normal is behind that plane.
bool BoundsInFrustum(const Matrix4x4& viewProjection, const Bounds& bounds) {
  const Vector4 r0 = viewProjection.GetRow(0);
  const Vector4 r1 = viewProjection.GetRow(1);
  const Vector4 r2 = viewProjection.GetRow(2);
  const Vector4 r3 = viewProjection.GetRow(3);
  const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  const Vector3 c = bounds.center;
  const Vector3 e = bounds.extents;
  for (const Vector4& p : planes) {
    // The box's half-size measured along the plane's normal. For the plane x + 1 >= 0 and extent
    // 1, a centre at -1.5 gives 0.5 and is kept, while -2.5 gives -0.5 and is outside. Only the
    // sign matters, so the planes need no normalising.
    const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0.0f) return false;
  }
  return true;
}

void RenderAccess::RenderOnce(Camera& camera, std::vector<Ref<Renderer>>* seen) {
  RenderRegistry& state = RenderState();
  const Ref<Camera> self(camera);
  state.rendering.push_back(self);
  ++camera.renderCount_;
  // A null list marks a render made outside the frame pass.
  RenderLog::Record(camera, seen == nullptr);
  // Matrix and mask are read once, so a script that changes the camera during the loop does not
  // affect the rest of this render.
  const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const int mask = camera.cullingMask;
  const auto renderers = state.rendererSnapshots.Take();
  renderers->assign(state.renderers.begin(), state.renderers.end());
  for (const Ref<Renderer>& ref : *renderers) {
    // Leaves the loop instead of returning, so that the pop below still balances the push above.
    if (!self) break;  // a script destroyed the camera
    const Renderer* r = ref.Get();
    if (!r || !r->isActiveAndEnabled() || !LayerMask::Contains(mask, r->gameObject().layer)) continue;
    if (!BoundsInFrustum(viewProjection, r->bounds())) continue;
    if (seen) seen->push_back(ref);
    SendToScripts(r->gameObject(), &Script::OnWillRenderObject);
  }
  state.rendering.pop_back();
}

void RenderAccess::RenderFrame() {
  RenderRegistry& state = RenderState();
  const auto cameras = state.cameraSnapshots.Take();
  for (const Ref<Camera>& ref : state.cameras)  // as Camera::allCameras, without the new list
    if (Camera* c = ref.Get(); c && c->isActiveAndEnabled()) cameras->push_back(ref);
  SortByDepth(*cameras);
  const auto seen = state.rendererSnapshots.Take();
  // Checked again because a script called for an earlier camera may have disabled or destroyed
  // this one.
  for (const Ref<Camera>& ref : *cameras)
    if (Camera* c = ref.Get(); c && c->isActiveAndEnabled()) RenderOnce(*c, &*seen);

  // Last frame's set moves to `before` and state.visible is rebuilt from `seen`, which repeats a
  // renderer that several cameras saw. If A and B were visible and now B and C are, A is told it
  // became invisible, C that it became visible, and B nothing.
  const auto before = state.rendererSnapshots.Take();
  before->swap(state.visible);
  for (const Ref<Renderer>& r : *seen)
    if (r && !Contains(state.visible, r.Get())) state.visible.push_back(r);
  const auto now = state.rendererSnapshots.Take();
  now->assign(state.visible.begin(), state.visible.end());

  for (const Ref<Renderer>& ref : *before) {
    Renderer* r = ref.Get();
    if (!r || Contains(*now, r) || !r->visible_) continue;
    // The flag changes before the message goes out, so a script that checks visibility sees the
    // new state.
    r->visible_ = false;
    if (r->gameObject().activeInHierarchy()) SendToScripts(r->gameObject(), &Script::OnBecameInvisible);
  }
  for (const Ref<Renderer>& ref : *now) {
    Renderer* r = ref.Get();
    if (!r || r->visible_) continue;
    r->visible_ = true;
    SendToScripts(r->gameObject(), &Script::OnBecameVisible);
  }
}

void RenderAccess::ClearVisibility() {
  RenderRegistry& state = RenderState();
  // Flags are cleared through the list, so this must precede emptying it. No messages are sent.
  for (const Ref<Renderer>& ref : state.visible)
    if (Renderer* r = ref.Get()) r->visible_ = false;
  state.visible.clear();
}

}  // namespace engine::detail
