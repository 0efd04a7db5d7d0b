/*
 * Draws the shared frame around a subclass's DrawContent, setting the GUI matrix first so that
 * everything after it is placed in layout coordinates.
 */
#include "input/demos/demo_panel.h"

#include "input/demos/demo_names.h"
#include "platform/gui/gui.h"
#include "platform/input/screen.h"
#include "platform/math/matrix4x4.h"
#include "platform/scene/scene_manager.h"

namespace input {

void DemoPanelBehaviour::OnGUI() {
  // On a 2048 x 1536 screen both factors are 2, so the 200 x 50 back button covers 400 x 100
  // pixels.
  engine::GUI::set_matrix(engine::Matrix4x4::Scale(
      engine::Vector3(static_cast<float>(engine::Screen::width()) / kLayoutWidth,
                      static_cast<float>(engine::Screen::height()) / kLayoutHeight, 1.0f)));
  engine::GUI::Box(kTitleBarRect, "");
  DrawContent();
  if (engine::GUI::Button(kBackButtonRect, BackButtonText))
    engine::SceneManager::LoadScene(DemoMenuSceneName);
}

}  // namespace input
