// The water's render targets and hidden cameras, made when a render first needs them.
#include <fmt/format.h>

#include "platform/object/game_object.h"
#include "platform/render/skybox.h"
#include "stock/water/reflective_water.h"
#include "stock/water/water_names.h"

namespace stock {

// Builds, on demand, the render targets and hidden cameras for one drawing camera and returns the
// cameras as a pair of views. The effective mode decides how much is made: Plain returns before
// anything is built, and Refractive or above adds the refraction pair to the reflection one. The
// textures are held once per water and shared by its drawing cameras, while the hidden cameras sit
// in maps keyed by the drawing camera's instance id, so repeat calls reuse both.
ReflectiveWater::Views ReflectiveWater::CreateTargets(const engine::Camera& drawing) {
  Views views;
  const WaterMode mode = EffectiveMode();
  if (mode == WaterMode::Plain) return views;
  EnsureTexture(reflectionTarget, builtReflectionSize, ReflectionTextureNamePrefix);
  views.reflection = EnsureCamera(reflectionCameraByCamera, drawing, ReflectionCameraNamePrefix);
  if (mode >= WaterMode::Refractive) {
    EnsureTexture(refractionTarget, builtRefractionSize, RefractionTextureNamePrefix);
    views.refraction = EnsureCamera(refractionCameraByCamera, drawing, RefractionCameraNamePrefix);
  }
  return views;
}

void ReflectiveWater::EnsureTexture(engine::AssetRef<engine::RenderTexture>& texture, int& builtSize,
                                    std::string_view namePrefix) const {
  // A changed renderTextureSize is noticed here, against the size recorded at the last build. The
  // old texture is destroyed before its reference is overwritten.
  if (texture && builtSize == renderTextureSize) return;
  if (texture) engine::Object::DestroyImmediate(engine::Ref<engine::Object>(texture));
  texture = engine::AssetRef<engine::RenderTexture>::Make(renderTextureSize, renderTextureSize, kDepthBits);
  texture->name = fmt::format("{}{}", namePrefix, GetInstanceID());
  texture->isPowerOfTwo = true;
  texture->hideFlags = kTextureHideFlags;
  builtSize = renderTextureSize;
}

engine::Ref<engine::Camera> ReflectiveWater::EnsureCamera(ViewsByCamera& views, const engine::Camera& drawing,
                                                          std::string_view namePrefix) const {
  // A reference into the map, so filling it at the end is what lets the next call for this drawing
  // camera return early.
  HiddenView& view = views[drawing.GetInstanceID()];
  if (view.hidden) return view.hidden;
  engine::GameObject& object = engine::GameObject::Create(
      fmt::format("{}{}{}{}", namePrefix, GetInstanceID(), CameraNameSeparator, drawing.GetInstanceID()));
  auto& camera = object.AddComponent<engine::Camera>();
  object.AddComponent<engine::Skybox>();
  camera.set_enabled(false);  // it renders only when told
  object.transform().set_position(transform().position());
  object.transform().set_rotation(transform().rotation());
  object.AddComponent<WaterViewMarker>();
  object.hideFlags = kCameraHideFlags;
  // The entry holds a non-const reference, hence the cast; nothing here changes the drawing
  // camera.
  view.drawing = engine::Ref<engine::Camera>(const_cast<engine::Camera*>(&drawing));
  view.hidden = camera;
  return view.hidden;
}

}  // namespace stock
