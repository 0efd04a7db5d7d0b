#pragma once
// A surface in front of the camera to draw a stroke on: it turns green when the stroke matches
// its template (a V) and red when it does not.

namespace scenes {

void BuildStrokeGestureDemoScene();

}  // namespace scenes
