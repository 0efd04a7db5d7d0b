/*
 * Sizes the object from the world points of two opposite corners of the view.
 */
#include "tasks/scene/viewport_scaler.h"

#include "platform/object/transform.h"
#include "platform/render/camera.h"

namespace tasks {

void ViewportScaler::FitToView() {
  distance -= depth * 0.5f;
  const engine::Camera& camera = *engine::Camera::main();
  viewportPoint = {0.0f, 0.0f, distance};
  lowerCorner = camera.ViewportToWorldPoint(viewportPoint);
  viewportPoint = {1.0f, 1.0f, distance};
  upperCorner = camera.ViewportToWorldPoint(viewportPoint);
  // A view 16 wide and 9 high at that distance gives (-16, -9, 4) for a camera looking along +z.
  transform().set_localScale({lowerCorner.x - upperCorner.x, lowerCorner.y - upperCorner.y, depth});
}

}  // namespace tasks
