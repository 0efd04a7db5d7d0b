#pragma once
// Render textures, headless: a size, a depth-buffer bit count and whether the texture has been
// created; nothing is ever drawn into one. A camera with one as its target takes its pixel size
// from it. RenderTexture::active is the texture reads and draws go to (none: the screen).

#include "platform/object/object.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"

namespace engine {

class RenderTexture final : public Texture {
 public:
  ENGINE_ASSET(RenderTexture)

  // Throws ArgumentError unless both sides are in 1..Texture2D::kMaxSize; depth is 0, 16 or 24
  // bits (anything else is an ArgumentError too).
  RenderTexture(int width, int height, int depth);

  [[nodiscard]] int width() const noexcept override { return width_; }
  [[nodiscard]] int height() const noexcept override { return height_; }
  [[nodiscard]] int depth() const noexcept { return depth_; }
  bool isPowerOfTwo = false;

  // Makes the texture on the device (headless: marks it); true on success. Release undoes it.
  bool Create();
  void Release();
  [[nodiscard]] bool IsCreated() const noexcept { return created_; }

  // The active render target; none when destroyed or unset.
  [[nodiscard]] static Ref<RenderTexture> active();
  static void set_active(const Ref<RenderTexture>& texture);
  static void ResetForTests();

 private:
  int width_;
  int height_;
  int depth_;
  bool created_ = false;
};

}  // namespace engine
