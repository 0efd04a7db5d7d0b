/*
 * Maps points between screen, viewport, camera and world space, and keeps the list of enabled
 * cameras. Conversions start from pixelRect, which gives the aspect and so the projection, and
 * then go through the view matrix or its inverse. The projection and view are rebuilt only when
 * the bits of their inputs differ, unless a custom matrix replaces them. OnEnable and OnDisable
 * maintain the shared camera list that main and allCameras scan, while Render and current consult
 * a separate list of cameras being rendered.
 */
#include "platform/render/camera.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/input/screen.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_registry.h"
#include "platform/runtime/log.h"

namespace engine {

float Camera::aspect() const { return AspectOf(pixelRect()); }

// A custom aspect wins over the rectangle, even an empty one. Otherwise 1600 by 800 pixels give 2,
// and zero height gives 1 instead of a division by zero.
float Camera::AspectOf(const Rect& pixels) const {
  if (customAspect_) return *customAspect_;
  return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  if (const RenderTexture* target = targetTexture.Get()) {
    w = static_cast<float>(target->width());
    h = static_cast<float>(target->height());
  }
  // The edges are clamped, not the size, so a rectangle hanging over the border is cut there. With
  // x 0.75 and width 0.5 on 1000 pixels, the edges are 0.75 and 1, giving x 750 and width 250.
  const float x0 = Mathf::Clamp01(rect.x);
  const float x1 = Mathf::Clamp01(rect.x + rect.width);
  const float y0 = Mathf::Clamp01(rect.y);
  const float y1 = Mathf::Clamp01(rect.y + rect.height);
  // A negative width or height puts the second edge before the first; the max turns that into an
  // empty rectangle.
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }

int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

Matrix4x4 Camera::projectionMatrix() const { return Projection(pixelRect()); }

const Matrix4x4& Camera::Projection(const Rect& pixels) const {
  if (customProjection_) return *customProjection_;
  const float a = AspectOf(pixels);
  // Only the field in use enters the key: changing fieldOfView on an orthographic camera does not
  // rebuild its matrix. The public fields have no setters to signal a change, so their bits are
  // compared at each read.
  const ProjectionKey key =
      BitsOf(orthographic, orthographic ? orthographicSize : fieldOfView, nearClipPlane, farClipPlane, a);
  return keptProjection_.Get(key, [&] {
    return orthographic ? Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                           orthographicSize, nearClipPlane, farClipPlane)
                        : Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
  });
}

Matrix4x4 Camera::worldToCameraMatrix() const { return View(); }

// The camera's transform without scale, then z flipped so that the view looks along -z.
const Matrix4x4& Camera::View() const {
  if (customWorldToCamera_) return *customWorldToCamera_;
  const Transform& t = transform();
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  return keptView_.Get(BitsOf(position, rotation), [&] {
    // Applied right to left: move the camera to the origin, undo its rotation, flip z. For an
    // unrotated camera at z -10, the world origin becomes z 10, then -10, which is 10 units in
    // front.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * Matrix4x4::Rotate(Quaternion::Inverse(rotation)) *
           Matrix4x4::Translate(-position);
  });
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  if (customWorldToCamera_) return customWorldToCamera_->inverse();
  const Transform& t = transform();
  // The exact reverse of View: the flip comes first, then rotation and position. The unit scale
  // keeps the transform's own scale out, as View does.
  return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one) *
         Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
  Matrix4x4 projection = projectionMatrix();
  // The far-plane corner of clip space opposite the plane, back in camera space.
  const Vector4 corner =
      projection.inverse() * Vector4(Mathf::Sign(clipPlane.x), Mathf::Sign(clipPlane.y), 1.0f, 1.0f);
  // Zero here would make the division below meaningless, so the ordinary projection is returned
  // instead.
  const float along = Vector4::Dot(clipPlane, corner);
  if (along == 0.0f) {
    Debug::LogWarning(fmt::format("Camera '{}': the oblique clip plane {} is degenerate; projection kept",
                                  name(), clipPlane.ToString()));
    return projection;
  }
  // Depth is row 2 over row 3. A point on the plane has dot product 0, so row 2 gives -w and depth
  // -1, the near plane. At the corner the dot product is along and w is 1, so row 2 gives 2 - 1 =
  // 1, the far plane.
  projection.SetRow(2, clipPlane * (2.0f / along) - projection.GetRow(3));
  return projection;
}

Vector3 Camera::Unproject(const Matrix4x4& inverseProjection, float x, float y, float ndcZ) const {
  // Viewport 0..1 becomes -1..1, so x 0.75 becomes 0.5. The division by w below is needed because
  // an inverted perspective matrix yields points with w other than 1.
  const Vector4 p = inverseProjection * Vector4(2.0f * x - 1.0f, 2.0f * y - 1.0f, ndcZ, 1.0f);
  return Vector3(p.x, p.y, p.z) / p.w;
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Matrix4x4 inverse = projectionMatrix().inverse();
  const Vector3 nearPoint = Unproject(inverse, viewport.x, viewport.y, -1.0f);
  const Vector3 farPoint = Unproject(inverse, viewport.x, viewport.y, 1.0f);
  const Matrix4x4 toWorld = cameraToWorldMatrix();
  // The direction goes through MultiplyVector so that the camera's position is not added to it.
  // Taking it from two points on the line serves both projections; viewport.z plays no part.
  return {toWorld.MultiplyPoint3x4(nearPoint), toWorld.MultiplyVector(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// The point of the viewport's line whose distance in front of the camera is viewport.z, found
// between the line's near-plane and far-plane points (exact for both projections).
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Matrix4x4 inverse = projectionMatrix().inverse();
  const Vector3 nearPoint = Unproject(inverse, viewport.x, viewport.y, -1.0f);
  const Vector3 farPoint = Unproject(inverse, viewport.x, viewport.y, 1.0f);
  const float nearDistance = -nearPoint.z;
  const float span = -farPoint.z - nearDistance;
  // With planes at 1 and 101, z 26 gives t = 25 / 100 = 0.25. A z outside the planes extrapolates
  // along the line, and a zero span falls back to the near point.
  const float t = span != 0.0f ? (viewport.z - nearDistance) / span : 0.0f;
  return cameraToWorldMatrix().MultiplyPoint3x4(nearPoint + (farPoint - nearPoint) * t);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return ToViewport(world, pixelRect()); }

Vector3 Camera::ToViewport(const Vector3& world, const Rect& pixels) const {
  const Vector3 c = View().MultiplyPoint3x4(world);
  const Vector4 clip = Projection(pixels) * Vector4(c.x, c.y, c.z, 1.0f);
  // z is the distance in front of the camera, not clip depth, so the result can be passed back to
  // ViewportToWorldPoint. A negative z marks a point behind the camera.
  return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, -c.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  // One rectangle serves both the projection's aspect and the scaling to pixels, so the two agree.
  // With x 750 and width 250, viewport x 0.5 lands on pixel 875.
  const Rect r = pixelRect();
  const Vector3 viewport = ToViewport(world, r);
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// The inverse of ViewportToScreenPoint; it needs a pixel rectangle with non-zero width and height.
Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

void Camera::Render() {
  auto& rendering = detail::RenderState().rendering;
  // Compares live pointers across the whole list, not just its last entry, so an indirect loop (A
  // renders B, which renders A) is caught too.
  const bool already =
      std::any_of(rendering.begin(), rendering.end(), [&](const Ref<Camera>& c) { return c.Get() == this; });
  if (already) {
    Debug::LogWarning(
        fmt::format("Camera '{}' is already rendering: a render cannot reach its own camera", name()));
    return;
  }
  if (static_cast<int>(rendering.size()) >= kMaxNestedRenders) {
    Debug::LogWarning(
        fmt::format("Camera '{}': renders nested deeper than {} are refused", name(), kMaxNestedRenders));
    return;
  }
  detail::RenderAccess::RenderOnce(*this, nullptr);
}

Ref<Camera> Camera::main() {
  // An entry may no longer resolve to a camera, so each is checked before use. The first match
  // wins, which makes the list's order significant.
  for (const auto& ref : detail::RenderState().cameras)
    if (Camera* c = ref.Get(); c && c->isActiveAndEnabled() && c->CompareTag(kMainCameraTag)) return ref;
  return {};
}

Ref<Camera> Camera::current() {
  const auto& rendering = detail::RenderState().rendering;
  return rendering.empty() ? Ref<Camera>() : rendering.back();
}

std::vector<Ref<Camera>> Camera::allCameras() {
  // The result is a separate list, so a caller may enable or disable cameras while walking it.
  std::vector<Ref<Camera>> out;
  for (const auto& ref : detail::RenderState().cameras)
    if (Camera* c = ref.Get(); c && c->isActiveAndEnabled()) out.push_back(ref);
  return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

void Camera::OnEnable() { detail::AddInOrder(detail::RenderState().cameras, *this); }

void Camera::OnDisable() { detail::RemoveFrom(detail::RenderState().cameras, *this); }

}  // namespace engine
