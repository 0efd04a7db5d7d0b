#pragma once
// A card that one or two fingers move, pinch and twist, with the gesture settings panel.

namespace scenes {

void BuildTouchManipulateDemoScene();

}  // namespace scenes
