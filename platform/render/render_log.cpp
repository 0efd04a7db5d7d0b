/*
 * Writes a snapshot of each camera render into one process-wide ring. Record takes a slot from
 * Next and must set every field, since a recycled slot still holds an older render's values.
 */
#include "platform/render/render_log.h"

#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"

namespace engine {
namespace {

RenderRecords& Entries() {
  static RenderRecords entries;
  return entries;
}

}  // namespace

RenderRecord& RenderRecords::Next(std::size_t capacity) {
  // Until the ring is full, oldest_ stays 0 and slots are in age order. With capacity 3, the
  // fourth record reuses slot 0 and moves oldest_ to 1, so slot 1 becomes the front.
  if (ring_.size() < capacity) return ring_.emplace_back();
  RenderRecord& oldest = ring_[oldest_];
  oldest_ = (oldest_ + 1) % ring_.size();
  return oldest;
}

void RenderRecords::Clear() noexcept {
  ring_.clear();
  // Without this reset, a refilled ring would be read from the middle and out of age order.
  oldest_ = 0;
}

const RenderRecords& RenderLog::Records() { return Entries(); }

void RenderLog::Clear() { Entries().Clear(); }

// Fills the entry field by field, so a reused entry keeps its name's storage.
void RenderLog::Record(const Camera& camera, bool explicitRender) {
  RenderRecords& entries = Entries();
  RenderRecord& r = entries.Next(kCapacity);
  const Transform& t = camera.transform();
  const Quaternion rotation = t.rotation();
  const RenderTexture* target = camera.targetTexture.Get();
  r.camera = Ref<Camera>(const_cast<Camera*>(&camera));
  r.cameraId = camera.GetInstanceID();
  r.cameraName.assign(camera.name());
  r.position = t.position();
  r.eulerAngles = entries.angles_.Get(BitsOf(rotation), [&rotation] { return rotation.eulerAngles(); });
  r.worldToCameraMatrix = camera.worldToCameraMatrix();
  r.projectionMatrix = camera.projectionMatrix();
  r.cullingMask = camera.cullingMask;
  r.targetTexture = Ref<RenderTexture>(const_cast<RenderTexture*>(target));
  r.targetTextureId = target ? target->GetInstanceID() : 0;
  r.invertCulling = GL::invertCulling;
  r.explicitRender = explicitRender;
}

}  // namespace engine
