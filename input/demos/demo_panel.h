#pragma once
// The frame the demonstration panels share, drawn in every GUI pass:
//   1. the GUI matrix scales a 1024 x 768 layout to the screen, (width / 1024, height / 768, 1):
//      stretched, the aspect ratio is not kept;
//   2. a title bar: an empty box at (0, -4, 1024, 30);
//   3. the panel's content (DrawContent), laid out automatically from the top left corner;
//   4. a back button at (412, 700, 200, 50) with BackButtonText that loads DemoMenuSceneName as
//      the only scene.

#include "platform/math/geometry.h"
#include "platform/object/component.h"

namespace input {

class DemoPanelBehaviour : public engine::Script {
 public:
  ENGINE_COMPONENT(DemoPanelBehaviour)

  static constexpr float kLayoutWidth = 1024.0f;  // the panel's layout size
  static constexpr float kLayoutHeight = 768.0f;
  static constexpr engine::Rect kTitleBarRect{0.0f, -4.0f, 1024.0f, 30.0f};
  static constexpr engine::Rect kBackButtonRect{412.0f, 700.0f, 200.0f, 50.0f};

  void OnGUI() final;

 protected:
  virtual void DrawContent() = 0;
};

}  // namespace input
