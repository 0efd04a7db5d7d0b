#pragma once
// The render module's frame service. Headless, no pixels are drawn: each frame, after
// LateUpdate, every enabled camera renders in depth order (see render_pass.h for what a render
// does), and each renderer's visibility is updated from what the cameras saw, sending
// OnBecameVisible / OnBecameInvisible to the scripts of the renderer's object when it changes
// (OnBecameInvisible only while the object is active). Renders made with Camera::Render call
// OnWillRenderObject but leave visibility alone.

namespace engine {

class Engine;

// Adds the render pass to the engine's Render phase, under the name "render".
void InstallRender(Engine& engine);

// Clears the module's process-wide state: the camera and renderer lists, visibility, the render
// stack, the shader registry and global keywords, QualitySettings, GL, RenderTexture::active and
// the render log.
void ResetRenderForTests();

}  // namespace engine
