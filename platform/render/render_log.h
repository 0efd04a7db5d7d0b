#pragma once
// The record of renders: one entry per camera render (the frame pass and Camera::Render alike),
// taken as the render begins, so tests and the program can see what each view was set up to
// draw. Headless there are no pixels; this is what a render leaves behind. The log keeps the
// latest kCapacity entries, oldest first.

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"
#include "platform/object/object.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/runtime/kept.h"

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

// The latest records, oldest first. A ring: once full, a new record overwrites the oldest in
// place, so recording allocates nothing.
class RenderRecords {
 public:
  class Iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = RenderRecord;
    Iterator() = default;
    Iterator(const RenderRecords* records, std::size_t at) : records_(records), at_(at) {}
    const RenderRecord& operator*() const { return (*records_)[at_]; }
    const RenderRecord* operator->() const { return &(*records_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++at_;
      return was;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    const RenderRecords* records_ = nullptr;
    std::size_t at_ = 0;
  };

  [[nodiscard]] std::size_t size() const noexcept { return ring_.size(); }
  [[nodiscard]] bool empty() const noexcept { return ring_.empty(); }
  // The i-th oldest.
  [[nodiscard]] const RenderRecord& operator[](std::size_t i) const {
    return ring_[(oldest_ + i) % ring_.size()];
  }
  [[nodiscard]] const RenderRecord& front() const { return (*this)[0]; }
  [[nodiscard]] const RenderRecord& back() const { return (*this)[size() - 1]; }
  [[nodiscard]] Iterator begin() const noexcept { return {this, 0}; }
  [[nodiscard]] Iterator end() const noexcept { return {this, size()}; }

 private:
  friend struct RenderLog;
  // The entry for a new record: a new one until `capacity` are kept, then the oldest.
  RenderRecord& Next(std::size_t capacity);
  void Clear() noexcept;

  std::vector<RenderRecord> ring_;
  std::size_t oldest_ = 0;
  // The last camera rotation turned into angles, kept on the rotation's bits: the turn is
  // trigonometry, and a camera at rest is recorded every frame with the same rotation.
  Kept<Vector3, Bits<4>> angles_;
};

struct RenderLog {
  static constexpr std::size_t kCapacity = 1024;

  [[nodiscard]] static const RenderRecords& Records();
  static void Clear();

  // Engine side: adds the entry for a render of `camera` beginning now.
  static void Record(const Camera& camera, bool explicitRender);
};

}  // namespace engine
