#include "platform/render/render_log.h"

#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"

namespace engine {
namespace {

std::deque<RenderRecord>& Entries() {
  static std::deque<RenderRecord> entries;
  return entries;
}

}  // namespace

const std::deque<RenderRecord>& RenderLog::Records() { return Entries(); }

void RenderLog::Clear() { Entries().clear(); }

void RenderLog::Record(const Camera& camera, bool explicitRender) {
  auto& entries = Entries();
  if (entries.size() >= kCapacity) entries.pop_front();
  const Transform& t = camera.transform();
  const RenderTexture* target = camera.targetTexture.Get();
  entries.push_back(RenderRecord{Ref<Camera>(const_cast<Camera*>(&camera)), camera.GetInstanceID(),
                                 camera.name(), t.position(), t.eulerAngles(), camera.worldToCameraMatrix(),
                                 camera.projectionMatrix(), camera.cullingMask,
                                 Ref<RenderTexture>(const_cast<RenderTexture*>(target)),
                                 target ? target->GetInstanceID() : 0, GL::invertCulling, explicitRender});
}

}  // namespace engine
