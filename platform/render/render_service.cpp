/*
 * Hooks the render pass into the engine's frame and holds the registry that the pass works on.
 */
#include "platform/render/render_service.h"

#include "platform/loop/engine.h"
#include "platform/render/gl.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_log.h"
#include "platform/render/render_pass.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_texture.h"
#include "platform/render/shader.h"

namespace engine {

namespace detail {
RenderRegistry& RenderState() {
  static RenderRegistry state;
  return state;
}
}  // namespace detail

void InstallRender(Engine& engine) {
  engine.AddService(ServicePhase::Render, "render", [] { detail::RenderAccess::RenderFrame(); });
}

void ResetRenderForTests() {
  // Must run before the registry is replaced: it finds the renderers to unflag through the old
  // visible list, and a new registry's list is empty.
  detail::RenderAccess::ClearVisibility();
  detail::RenderState() = detail::RenderRegistry{};
  Shader::ResetForTests();
  QualitySettings::ResetForTests();
  GL::ResetForTests();
  RenderTexture::ResetForTests();
  RenderLog::Clear();
}

}  // namespace engine
