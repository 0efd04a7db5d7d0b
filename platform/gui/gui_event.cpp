/*
 * Gives scripts the running pass's event by reference, so a Use() is seen by whatever runs later
 * in that pass, other scripts included.
 */
#include "platform/gui/gui_event.h"

#include <fmt/format.h>

#include "platform/gui/gui_context.h"
#include "platform/runtime/log.h"

namespace engine {

void GuiEvent::Use() {
  if (type == EventType::Layout || type == EventType::Repaint) {
    Debug::LogWarning(fmt::format("GuiEvent::Use: a {} event is for every control; not used", NameOf(type)));
    return;
  }
  type = EventType::Used;
}

GuiEvent& GuiEvent::current() { return detail::GuiInPass("GuiEvent::current").event; }

}  // namespace engine
