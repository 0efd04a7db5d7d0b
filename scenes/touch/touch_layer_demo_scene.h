#pragma once
// Objects on two layers whose names a touch shows, and two reserved screen areas.

namespace scenes {

void BuildTouchLayerDemoScene();

}  // namespace scenes
