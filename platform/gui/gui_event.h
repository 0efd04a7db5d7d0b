#pragma once
// The event a GUI pass handles. Each pass of the frame (see gui_driver.h) has one event; controls
// read it through GuiEvent::current() and react only to the types that concern them.
//
//   Layout     measure GUILayout content (nothing is drawn, nothing reacts to the pointer)
//   MouseDown  the pointer went down this frame (mouse button 0, which follows the first touch)
//   MouseDrag  the pointer moved while held
//   MouseUp    the pointer was released this frame
//   Repaint    draw: every control records its draw command (gui_draw_list.h)
//   Used       a control has handled the event (Use()); the rest of the pass ignores it

#include "platform/math/vector.h"
#include "platform/runtime/enum_names.h"

namespace engine {

ENGINE_ENUM(EventType, MouseDown, MouseUp, MouseDrag, Repaint, Layout, Used);

struct GuiEvent {
  EventType type = EventType::Layout;
  EventType rawType = EventType::Layout;  // the type before Use()
  // The pointer in the coordinates the next control is given in: the inverse of GUI::matrix and
  // the open GUILayout areas applied (kept up to date when either changes).
  Vector2 mousePosition{};
  int button = 0;  // the pointer's mouse button (always 0)

  // Marks a pointer event as handled. Using a Layout or Repaint event logs a warning and does
  // nothing (those events are for every control).
  void Use();

  // The event of the GUI pass running now. Throws ArgumentError outside a GUI pass.
  [[nodiscard]] static GuiEvent& current();
};

}  // namespace engine
