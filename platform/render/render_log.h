#pragma once
// The record of renders: one entry per camera render (the frame pass and Camera::Render alike),
// taken as the render begins, so tests and the program can see what each view was set up to
// draw. Headless there are no pixels; this is what a render leaves behind. The log keeps the
// latest kCapacity entries, oldest first.

#include <cstddef>
#include <deque>
#include <string>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"
#include "platform/object/object.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"

namespace engine {

struct RenderRecord {
  Ref<Camera> camera;
  int cameraId = 0;  // instance id, kept after the camera is gone
  std::string cameraName;
  Vector3 position;     // the camera's transform, world space
  Vector3 eulerAngles;  // degrees
  Matrix4x4 worldToCameraMatrix;
  Matrix4x4 projectionMatrix;
  int cullingMask = 0;
  Ref<RenderTexture> targetTexture;  // none: the screen
  int targetTextureId = 0;           // 0: the screen
  bool invertCulling = false;        // GL::invertCulling during the render
  bool explicitRender = false;       // made by Camera::Render rather than the frame pass
};

struct RenderLog {
  static constexpr std::size_t kCapacity = 1024;

  [[nodiscard]] static const std::deque<RenderRecord>& Records();
  static void Clear();

  // Engine side: adds the entry for a render of `camera` beginning now.
  static void Record(const Camera& camera, bool explicitRender);
};

}  // namespace engine
