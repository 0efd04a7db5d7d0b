/*
 * Renders a mirrored view and a see-through view of the scene into textures just before a camera
 * draws the water. OnWillRenderObject drives it: it checks that drawing is possible, opens a scope
 * that guards the global render state, detects the supported mode, obtains targets and hidden
 * cameras, runs the passes the mode calls for and finally sets the shader keywords. The reflection
 * pass builds a mirror matrix and the two passes share the clip plane calculation. OnDisable frees
 * the textures and hidden cameras.
 */
#include "stock/water/reflective_water.h"

#include "platform/input/system_info.h"
#include "platform/object/game_object.h"
#include "platform/render/gl.h"
#include "platform/render/quality_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/skybox.h"
#include "stock/water/water_names.h"

namespace stock {

using engine::Camera;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

namespace {

constexpr int kWaterLayerBit = 1 << ReflectiveWater::kWaterLayer;

// Puts back what a render step changed, on every way out of it.
class RenderScope {
 public:
  // The light count is saved in the initialiser, before the body can set it to 0.
  explicit RenderScope(bool lightsOff) : savedLights_(engine::QualitySettings::pixelLightCount) {
    ReflectiveWater::isRendering = true;
    if (lightsOff) engine::QualitySettings::pixelLightCount = 0;
  }
  // Runs on exceptions as well, such as when a pass fails halfway with culling still inverted.
  ~RenderScope() {
    engine::GL::invertCulling = false;
    engine::QualitySettings::pixelLightCount = savedLights_;
    ReflectiveWater::isRendering = false;
  }
  RenderScope(const RenderScope&) = delete;
  RenderScope& operator=(const RenderScope&) = delete;

 private:
  int savedLights_;
};

}  // namespace

WaterMode ReflectiveWater::EffectiveMode() const {
  // Relies on the enum values rising with capability: supported Reflective (1) and requested
  // Refractive (2) give Reflective.
  return static_cast<int>(supportedMode) < static_cast<int>(requestedMode) ? supportedMode : requestedMode;
}

WaterMode ReflectiveWater::DetectSupportedMode() const {
  if (!engine::SystemInfo::supportsRenderTextures()) return WaterMode::Plain;
  const auto renderer = GetComponent<engine::Renderer>();
  if (!renderer) return WaterMode::Plain;
  const auto material = renderer->sharedMaterial();
  if (!material) return WaterMode::Plain;
  // The material's tag decides the mode; a missing or unknown value falls through to Plain.
  const std::string tag = material->GetTag(WaterModeTagName, false);
  if (tag == RefractiveTagValue) return WaterMode::Refractive;
  if (tag == ReflectiveTagValue) return WaterMode::Reflective;
  return WaterMode::Plain;
}

void ReflectiveWater::OnWillRenderObject() {
  if (!enabled()) return;
  const auto renderer = GetComponent<engine::Renderer>();
  // The passes later use the renderer and its shared material without testing them again, so both
  // must exist here.
  if (!renderer || !renderer->sharedMaterial() || !renderer->enabled()) return;
  const engine::Ref<Camera> drawingRef = Camera::current();
  // This must come before the RenderScope below: a nested call that built its own scope would, on
  // leaving, clear isRendering and the culling flag while the outer pass still needs them.
  if (!drawingRef || isRendering) return;
  const Camera& drawing = *drawingRef;
  const RenderScope scope(pixelLightsOff);

  // Refreshed before CreateTargets because EffectiveMode reads supportedMode, and a material
  // swapped since the last render may support another mode.
  supportedMode = DetectSupportedMode();
  const Views views = CreateTargets(drawing);
  const Vector3 point = transform().position();
  const Vector3 normal = transform().up();
  CopyCameraSettings(drawing, views.reflection.Get());
  CopyCameraSettings(drawing, views.refraction.Get());

  const WaterMode mode = EffectiveMode();
  // The comparisons use the enum order, so Refractive runs both passes and Plain runs neither.
  if (mode >= WaterMode::Reflective && views.reflection)
    RenderReflection(drawing, views.reflection, point, normal);
  if (mode >= WaterMode::Refractive && views.refraction)
    RenderRefraction(drawing, views.refraction, point, normal);
  SetKeywords(mode);
}

void ReflectiveWater::RenderReflection(const Camera& drawing, const engine::Ref<Camera>& view,
                                       const Vector3& point, const Vector3& normal) {
  // Plane in the form n·p + w = 0, raised by clipOffset along the normal. For level water at y = 2
  // with an offset of 0.07, w is -2.07 and the mirror lies at y = 2.07.
  const Vector4 plane(normal.x, normal.y, normal.z, -Vector3::Dot(normal, point) - clipOffset);
  const Matrix4x4 mirror = BuildReflectionMatrix(plane);
  // World points are mirrored first and then seen by the drawing camera. This has to be set before
  // the projection, because CameraSpaceClipPlane reads the view's matrix.
  view->set_worldToCameraMatrix(drawing.worldToCameraMatrix() * mirror);
  view->set_projectionMatrix(
      drawing.CalculateObliqueMatrix(CameraSpaceClipPlane(*view, point, normal, 1.0f)));
  // Layer 4 is bit 16; clearing it keeps water out whatever the scene's mask says.
  view->cullingMask = reflectionMask & ~kWaterLayerBit;
  view->targetTexture = reflectionTarget;

  // The mirrored view turns every face's winding over.
  engine::GL::invertCulling = true;
  const Vector3 eye = drawing.transform().position();
  const Vector3 euler = drawing.transform().eulerAngles();
  view->transform().set_position(mirror.MultiplyPoint(eye));
  // Pitch changes sign while yaw and roll stay: looking down at 30 becomes -30.
  view->transform().set_eulerAngles(Vector3(-euler.x, euler.y, euler.z));
  view->Render();
  view->transform().set_position(eye);
  // Reset here rather than left to the scope, which stays open across the refraction pass; that
  // view is not mirrored and needs normal culling.
  engine::GL::invertCulling = false;
  GetComponent<engine::Renderer>()->sharedMaterial()->SetTexture(ReflectionTextureProperty, reflectionTarget);
}

void ReflectiveWater::RenderRefraction(const Camera& drawing, const engine::Ref<Camera>& view,
                                       const Vector3& point, const Vector3& normal) {
  // The view is not mirrored, so culling stays normal; the side of -1 below turns the clip plane
  // over.
  view->set_worldToCameraMatrix(drawing.worldToCameraMatrix());
  view->set_projectionMatrix(
      drawing.CalculateObliqueMatrix(CameraSpaceClipPlane(*view, point, normal, -1.0f)));
  view->cullingMask = refractionMask & ~kWaterLayerBit;
  view->targetTexture = refractionTarget;
  view->transform().set_position(drawing.transform().position());
  view->transform().set_rotation(drawing.transform().rotation());
  view->Render();
  GetComponent<engine::Renderer>()->sharedMaterial()->SetTexture(RefractionTextureProperty, refractionTarget);
}

// Turns one keyword on and the other two off, so a mode left by an earlier render cannot remain
// enabled beside the new one.
void ReflectiveWater::SetKeywords(WaterMode mode) {
  const auto set = [](std::string_view keyword, bool on) {
    if (on)
      engine::Shader::EnableKeyword(keyword);
    else
      engine::Shader::DisableKeyword(keyword);
  };
  set(PlainWaterKeyword, mode == WaterMode::Plain);
  set(ReflectiveWaterKeyword, mode == WaterMode::Reflective);
  set(RefractiveWaterKeyword, mode == WaterMode::Refractive);
}

void ReflectiveWater::CopyCameraSettings(const Camera& source, Camera* hidden) {
  // The view is null when the current mode has no use for it.
  if (!hidden) return;
  hidden->clearFlags = source.clearFlags;
  hidden->backgroundColor = source.backgroundColor;
  if (source.clearFlags == engine::CameraClearFlags::Skybox) {
    const auto sky = source.GetComponent<engine::Skybox>();
    const auto ownSky = hidden->GetComponent<engine::Skybox>();
    if (ownSky) {
      // A drawing camera without its own sky material turns the hidden skybox off, so a sky copied
      // in an earlier render does not linger.
      const bool hasSky = sky && sky->material;
      ownSky->set_enabled(hasSky);
      if (hasSky) ownSky->material = sky->material;
    }
  }
  hidden->farClipPlane = source.farClipPlane;
  hidden->nearClipPlane = source.nearClipPlane;
  hidden->orthographic = source.orthographic;
  hidden->fieldOfView = source.fieldOfView;
  hidden->set_aspect(source.aspect());
  hidden->orthographicSize = source.orthographicSize;
}

// Computes I - 2nnᵀ with the translation -2wn, which holds only for a unit normal. With n = (0, 1,
// 0) and w = -2.07, y becomes -y + 4.14, so a point at 5 lands at -0.86, as far below 2.07 as it
// was above.
Matrix4x4 ReflectiveWater::BuildReflectionMatrix(const Vector4& plane) {
  const Vector3 n(plane.x, plane.y, plane.z);
  Matrix4x4 m = Matrix4x4::identity;
  const float axes[3] = {n.x, n.y, n.z};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) m.m(row, col) -= 2.0f * axes[row] * axes[col];
    m.m(row, 3) = -2.0f * plane.w * axes[row];
  }
  return m;
}

Vector4 ReflectiveWater::CameraSpaceClipPlane(const Camera& camera, const Vector3& point,
                                              const Vector3& normal, float side) const {
  // The same offset as in RenderReflection, which puts this point on the mirror plane; changing
  // one without the other would separate the clip plane from the mirror.
  const Vector3 onPlane = point + normal * clipOffset;
  const Matrix4x4 worldToCamera = camera.worldToCameraMatrix();
  const Vector3 cameraPoint = worldToCamera.MultiplyPoint(onPlane);
  // The side is applied after normalizing and before the distance is taken, so -1 flips all four
  // components: (0, 1, 0, 3) becomes (0, -1, 0, -3).
  const Vector3 cameraNormal = worldToCamera.MultiplyVector(normal).normalized() * side;
  return Vector4(cameraNormal.x, cameraNormal.y, cameraNormal.z, -Vector3::Dot(cameraPoint, cameraNormal));
}

void ReflectiveWater::OnDisable() {
  for (auto* texture : {&reflectionTarget, &refractionTarget}) {
    // Destroys the texture object itself; the reset that follows only drops this component's
    // handle to it.
    if (*texture) engine::Object::DestroyImmediate(engine::Ref<engine::Object>(*texture));
    texture->reset();
  }
  DestroyViews(reflectionCameraByCamera);
  DestroyViews(refractionCameraByCamera);
}

// Destroys the whole game object, so the skybox and marker go with the camera. Views already
// destroyed elsewhere are skipped, and clearing the map drops their stale entries too.
void ReflectiveWater::DestroyViews(ViewsByCamera& views) {
  for (auto& [id, view] : views)
    if (view.hidden)
      engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&view.hidden->gameObject()));
  views.clear();
}

}  // namespace stock
