/*
 * Validates a render texture's dimensions at construction and tracks its created flag and the
 * process-wide active target.
 */
#include "platform/render/render_texture.h"

#include <fmt/format.h>

#include "platform/runtime/exceptions.h"

namespace engine {
namespace {

// Held as a Ref, so a destroyed texture reads as none instead of dangling.
Ref<RenderTexture>& Active() {
  static Ref<RenderTexture> active;
  return active;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(width), height_(height), depth_(depth) {
  // The size and depth have no setters, so checking them here covers the object's whole lifetime.
  if (width <= 0 || height <= 0 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize)
    throw ArgumentError(fmt::format("a render texture's sides must be 1 to {} pixels, not {} x {}",
                                    Texture2D::kMaxSize, width, height));
  if (depth != 0 && depth != 16 && depth != 24)
    throw ArgumentError(fmt::format("a render texture's depth buffer has 0, 16 or 24 bits, not {}", depth));
}

bool RenderTexture::Create() {
  created_ = true;
  return true;
}

// Only the flag changes; the size stays, and an active texture remains active.
void RenderTexture::Release() { created_ = false; }

Ref<RenderTexture> RenderTexture::active() { return Active(); }

void RenderTexture::set_active(const Ref<RenderTexture>& texture) { Active() = texture; }

void RenderTexture::ResetForTests() { Active() = nullptr; }

}  // namespace engine
