#pragma once
// ReflectiveWater: a flat water surface (an object with a renderer whose shared material is a
// water shader). Each time a camera is about to draw the water it renders, with hidden cameras of
// its own, what the surface reflects and (on capable materials) what lies under it into two
// render textures, hands them to the material and switches the global water keywords; every
// frame it moves the material's waves.
//
// - The reflection camera uses the drawing camera's view mirrored in the surface and an oblique
//   near plane on it, so nothing below the water shows in the reflection; the refraction camera
//   uses the drawing camera's view with the plane turned over, so nothing above shows.
// - Layer kWaterLayer is never drawn into the hidden views: water objects sit on it and stay out
//   of their own reflection.
// - One pair of hidden cameras per drawing camera, keyed by the drawing camera's instance id (never
//   reused in a run); a hidden camera destroyed by anyone is made again at the next render. They
//   and the textures are made at the first render that needs them and freed on disable.
// - `isRendering` is set while any water renders its hidden views: a render callback arriving
//   then (a hidden view reaching water) is ignored. It, the pixel-light count and the culling
//   flag are restored on every way out of a render, a failed one included.
// - The effective mode is the smaller of what the material supports and what the scene asks for.

#include <map>
#include <string_view>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"

namespace stock {

enum class WaterMode : int { Plain = 0, Reflective = 1, Refractive = 2 };

// The component the hidden camera objects carry besides their camera and skybox, marking them as
// a water's views.
class WaterViewMarker final : public engine::Component {
 public:
  ENGINE_COMPONENT(WaterViewMarker)
};

class ReflectiveWater final : public engine::Script {
 public:
  ENGINE_COMPONENT(ReflectiveWater)

  static constexpr int kWaterLayer = 4;
  static constexpr int kDepthBits = 16;
  // Hide flags: the textures are not saved, the camera objects hidden, not editable, not saved.
  static constexpr int kTextureHideFlags = 52;
  static constexpr int kCameraHideFlags = 61;

  // A hidden camera and the drawing camera it serves.
  struct HiddenView {
    engine::Ref<engine::Camera> drawing;
    engine::Ref<engine::Camera> hidden;
  };
  using ViewsByCamera = std::map<int, HiddenView>;  // by the drawing camera's instance id

  WaterMode requestedMode = WaterMode::Refractive;
  bool pixelLightsOff = true;
  int renderTextureSize = 256;  // pixels, both sides of both textures
  float clipOffset = 0.07f;     // world units along the surface normal
  int reflectionMask = engine::kAllLayers;
  int refractionMask = engine::kAllLayers;
  ViewsByCamera reflectionCameraByCamera;
  ViewsByCamera refractionCameraByCamera;
  engine::AssetRef<engine::RenderTexture> reflectionTarget;
  engine::AssetRef<engine::RenderTexture> refractionTarget;
  WaterMode supportedMode = WaterMode::Refractive;
  int builtReflectionSize = 0;
  int builtRefractionSize = 0;

  static inline bool isRendering = false;

  void OnWillRenderObject() override;
  void Update() override;
  void OnDisable() override;

  [[nodiscard]] WaterMode EffectiveMode() const;
  [[nodiscard]] WaterMode DetectSupportedMode() const;
  // Clear, sky and projection settings of `source` onto `hidden` (nothing when it is missing).
  static void CopyCameraSettings(const engine::Camera& source, engine::Camera* hidden);
  // The matrix that mirrors points in the plane a x + b y + c z + d = 0 (unit normal (a, b, c)).
  [[nodiscard]] static engine::Matrix4x4 BuildReflectionMatrix(const engine::Vector4& plane);
  // The plane through point + normal * clipOffset, in the camera's space, facing `side`.
  [[nodiscard]] engine::Vector4 CameraSpaceClipPlane(const engine::Camera& camera,
                                                     const engine::Vector3& point,
                                                     const engine::Vector3& normal, float side) const;

 private:
  struct Views {
    engine::Ref<engine::Camera> reflection;
    engine::Ref<engine::Camera> refraction;
  };
  // Makes the textures and the hidden cameras for `drawing` that the effective mode needs.
  Views CreateTargets(const engine::Camera& drawing);
  void EnsureTexture(engine::AssetRef<engine::RenderTexture>& texture, int& builtSize,
                     std::string_view namePrefix) const;
  engine::Ref<engine::Camera> EnsureCamera(ViewsByCamera& views, const engine::Camera& drawing,
                                           std::string_view namePrefix) const;
  // Through a handle: a script may destroy the view while it renders, which ends the step.
  void RenderReflection(const engine::Camera& drawing, const engine::Ref<engine::Camera>& view,
                        const engine::Vector3& point, const engine::Vector3& normal);
  void RenderRefraction(const engine::Camera& drawing, const engine::Ref<engine::Camera>& view,
                        const engine::Vector3& point, const engine::Vector3& normal);
  static void SetKeywords(WaterMode mode);
  static void DestroyViews(ViewsByCamera& views);
};

}  // namespace stock
