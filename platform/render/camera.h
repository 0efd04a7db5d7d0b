#pragma once
// Cameras, headless: a view of the world with a projection, used to turn screen points into rays
// and world points, and to decide which renderers are visible (render_service.h).
//
// Spaces and units:
// - screen: pixels from the bottom-left of the screen (or of the target texture); z is the
//   distance in world units in front of the camera, along its forward axis.
// - viewport: 0..1 across the camera's own rectangle `rect`, bottom-left (0, 0); z as above.
// - camera space: the engine's convention, right-handed with the camera looking along -z (its
//   transform looks along +z); worldToCameraMatrix maps world to it, projectionMatrix maps it to
//   clip space (depth -1 at the near plane, +1 at the far plane). Every conversion goes through
//   these two matrices, so custom matrices (set_projectionMatrix, set_worldToCameraMatrix) apply
//   until reset. The transform's scale is ignored. Each matrix is built again only when what it
//   is built from changed (the projection's fields and aspect, the transform's placement), so the
//   conversions cost a few products frame after frame.
//
// Camera::main() is the first enabled camera, in creation order, on an active object tagged
// kMainCameraTag; none when there is none (a deactivated main camera is not main).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/layer_mask.h"
#include "platform/render/asset_ref.h"
#include "platform/render/render_texture.h"
#include "platform/runtime/kept.h"

namespace engine {

namespace detail {
struct RenderAccess;
}

inline constexpr std::string_view kMainCameraTag = "MainCamera";

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Behaviour {
 public:
  ENGINE_COMPONENT(Camera)

  // Projection.
  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Viewport rectangle on the screen, in 0..1 of its width and height (clamped to it).
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

  // Drawing.
  float depth = 0.0f;  // render order: lower depth renders first
  int cullingMask = kAllLayers;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.019607844f};
  // Renders into this texture instead of the screen, and takes its pixel size from it.
  AssetRef<RenderTexture> targetTexture;

  // Width / height of the pixel rectangle, unless set (then as set until ResetAspect). A view
  // without height has aspect 1.
  [[nodiscard]] float aspect() const;
  void set_aspect(float value) {
    customAspect_ = value;
    customs_.Changed();
  }
  void ResetAspect() {
    customAspect_.reset();
    customs_.Changed();
  }

  // The viewport rectangle in pixels of the screen (Screen::width() x Screen::height()) or of the
  // target texture; pixelWidth/pixelHeight are its size rounded to whole pixels.
  [[nodiscard]] Rect pixelRect() const;
  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;

  // Matrices (see the header comment for the spaces).
  [[nodiscard]] Matrix4x4 projectionMatrix() const;
  void set_projectionMatrix(const Matrix4x4& matrix) {
    customProjection_ = matrix;
    customs_.Changed();
  }
  void ResetProjectionMatrix() {
    customProjection_.reset();
    customs_.Changed();
  }
  [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
  void set_worldToCameraMatrix(const Matrix4x4& matrix) {
    customWorldToCamera_ = matrix;
    customs_.Changed();
  }
  void ResetWorldToCameraMatrix() {
    customWorldToCamera_.reset();
    customs_.Changed();
  }
  // A count that moves on at every set or reset of the custom aspect and matrices: with the
  // public fields, the screen's size and the transform's placement stamp it makes a key under
  // which every conversion gives what it gave.
  [[nodiscard]] std::uint64_t customsStamp() const noexcept { return customs_.value(); }
  [[nodiscard]] Matrix4x4 cameraToWorldMatrix() const;
  // The projection with its near plane replaced by `clipPlane` (a camera-space plane
  // (a, b, c, d): a x + b y + c z + d = 0, the visible side positive), by oblique near-plane
  // clipping.
  [[nodiscard]] Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

  // Conversions. Rays start on the near plane and have unit directions.
  [[nodiscard]] Ray ScreenPointToRay(const Vector3& screen) const;
  [[nodiscard]] Ray ViewportPointToRay(const Vector3& viewport) const;
  [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
  [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
  [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  [[nodiscard]] Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // Renders this camera now, enabled or not: OnWillRenderObject for every renderer it sees, with
  // this camera as current. A camera already rendering (a render reaching itself) is refused
  // with a warning, as are renders nested deeper than kMaxNestedRenders.
  void Render();
  static constexpr int kMaxNestedRenders = 8;
  // Renders of this camera so far (frame passes and Render calls).
  [[nodiscard]] int renderCount() const noexcept { return renderCount_; }

  // The first enabled camera on an active object tagged kMainCameraTag, or none.
  [[nodiscard]] static Ref<Camera> main();
  // The camera rendering now (inside OnWillRenderObject and Render); none otherwise.
  [[nodiscard]] static Ref<Camera> current();
  // Every enabled camera on an active object, in creation order.
  [[nodiscard]] static std::vector<Ref<Camera>> allCameras();
  [[nodiscard]] static int allCamerasCount();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::RenderAccess;
  // The aspect, the matrices and the viewport point for the pixel rectangle `pixels` (the
  // camera's pixelRect, read once by the caller); the matrices are the custom or the kept ones.
  [[nodiscard]] float AspectOf(const Rect& pixels) const;
  [[nodiscard]] const Matrix4x4& Projection(const Rect& pixels) const;
  [[nodiscard]] const Matrix4x4& View() const;
  [[nodiscard]] Vector3 ToViewport(const Vector3& world, const Rect& pixels) const;
  // Camera-space point on the line through viewport (x, y) at normalised depth ndcZ.
  [[nodiscard]] Vector3 Unproject(const Matrix4x4& inverseProjection, float x, float y, float ndcZ) const;

  // The built projection, kept with the bits of what it was built from (the mode, the field of
  // view or size, near, far and the aspect; bits, so that a change of sign of a zero or a NaN
  // builds it again too), and the built view, kept with the bits of the world position and
  // rotation. Built on first use after a change, not at each read.
  using ProjectionKey = Bits<5>;
  using ViewKey = Bits<7>;
  std::optional<float> customAspect_;
  std::optional<Matrix4x4> customProjection_;
  std::optional<Matrix4x4> customWorldToCamera_;
  mutable Kept<Matrix4x4, ProjectionKey> keptProjection_;
  mutable Kept<Matrix4x4, ViewKey> keptView_;
  VersionStamp customs_;
  int renderCount_ = 0;
};

}  // namespace engine
