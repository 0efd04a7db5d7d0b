#pragma once
// Internal: the render module's process-wide state. Cameras and renderers register from OnEnable
// and unregister from OnDisable (which the engine always sends before destruction), so the lists
// hold exactly the enabled ones on active objects, in creation order. Entries are Refs, so even a
// missed unregistration can never leave a dangling pointer.

#include <algorithm>
#include <vector>

#include "platform/object/object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/runtime/snapshot_buffers.h"

namespace engine::detail {

struct RenderRegistry {
  std::vector<Ref<Camera>> cameras;
  std::vector<Ref<Renderer>> renderers;
  std::vector<Ref<Renderer>> visible;  // seen in the last frame pass
  std::vector<Ref<Camera>> rendering;  // cameras rendering now, innermost last

  // The passes' snapshots (a script's message may render again inside a render).
  SnapshotBuffers<Ref<Camera>> cameraSnapshots;
  SnapshotBuffers<Ref<Renderer>> rendererSnapshots;
  SnapshotBuffers<Ref<Script>> scriptSnapshots;
};

[[nodiscard]] RenderRegistry& RenderState();

// Inserts by instance id (creation order); dead entries are dropped on the way.
template <class T>
void AddInOrder(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const Ref<T>& r) { return r->GetInstanceID() > item.GetInstanceID(); });
  list.insert(at, Ref<T>(item));
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}

}  // namespace engine::detail
