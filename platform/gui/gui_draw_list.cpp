/*
 * Reads the context's recorded commands; Frame() refers to the live list, while the sorted and
 * filtered versions are copies.
 */
#include "platform/gui/gui_draw_list.h"

#include <algorithm>

#include "platform/gui/gui_context.h"

namespace engine {

const std::vector<GuiDrawCommand>& GuiDrawList::Frame() { return detail::Gui().draw; }

int GuiDrawList::frame() { return detail::Gui().drawFrame; }

std::vector<GuiDrawCommand> GuiDrawList::InDrawOrder() {
  std::vector<GuiDrawCommand> sorted = Frame();
  // The sort must be stable: depths 0, 5, 0 come out as 5, then both zeros in call order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const GuiDrawCommand& a, const GuiDrawCommand& b) { return a.depth > b.depth; });
  return sorted;
}

std::vector<GuiDrawCommand> GuiDrawList::OfKind(GuiDrawKind kind) {
  std::vector<GuiDrawCommand> found;
  for (const GuiDrawCommand& c : Frame())
    if (c.kind == kind) found.push_back(c);
  return found;
}

}  // namespace engine
