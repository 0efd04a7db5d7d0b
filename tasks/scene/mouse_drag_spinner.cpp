/*
 * A press starts the drag, Update turns the object by the mouse movement since the last frame, and
 * the release ends it.
 */
#include "tasks/scene/mouse_drag_spinner.h"

#include "game/common/pet_care_record.h"
#include "game/common/scene_access.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/prefs/player_prefs.h"

namespace tasks {

namespace {

bool Bathing() { return engine::PlayerPrefs::GetInt(game::BathingModeKey) == 1; }

}  // namespace

void MouseDragSpinner::Start() {
  sensitivity = kSensitivity;
  spin = engine::Vector3::zero;
}

void MouseDragSpinner::OnMouseDown() {
  dragging = true;
  // Without this the first drag frame would measure from where the previous drag ended and the
  // object would jump.
  lastMousePosition = engine::Input::mousePosition();
}

void MouseDragSpinner::Update() {
  if (!dragging) return;
  if (Bathing()) game::AudioOf(gameObject()).set_enabled(true);
  const engine::Vector3 mouse = engine::Input::mousePosition();
  mouseOffset = mouse - lastMousePosition;
  // A move of 10 pixels right and none up gives -3 degrees at 0.3 degrees per pixel.
  spin.y = -(mouseOffset.x + mouseOffset.y) * sensitivity;
  transform().Rotate(spin, engine::Space::Self);
  lastMousePosition = mouse;
}

void MouseDragSpinner::OnMouseUp() {
  dragging = false;
  if (Bathing()) game::AudioOf(gameObject()).set_enabled(false);
}

}  // namespace tasks
