/*
 * Turns one frame's mouse state into GUI passes over the scripts, with a Layout pass before each
 * event pass and before Repaint.
 */
#include "platform/gui/gui_driver.h"

#include <array>
#include <cstddef>
#include <functional>

#include "platform/gui/gui_context.h"
#include "platform/gui/gui_coordinates.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"

namespace engine {
namespace {

void RunPass(EventType type, const std::function<void()>& scripts) {
  detail::GuiContext& g = detail::Gui();
  g.BeginPass(type);
  // The destructor ends the pass even when a script throws, so inPass cannot stay set.
  struct Ending {
    detail::GuiContext& g;
    ~Ending() { g.EndPass(); }
  } ending{g};
  scripts();
}

void RunFrame(const std::function<void()>& scripts) {
  detail::GuiContext& g = detail::Gui();
  const Vector3 mouse = Input::mousePosition();
  g.pointer = GuiPointFromScreen({mouse.x, mouse.y});
  // The first frame has no earlier position, so it never counts as a move.
  const bool moved = g.hasLastPointer && (g.pointer.x != g.lastPointer.x || g.pointer.y != g.lastPointer.y);
  g.lastPointer = g.pointer;
  g.hasLastPointer = true;

  const bool held = Input::GetMouseButton(0);
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  // A frame with `up` keeps the hold, because the MouseUp pass still has to match it to its
  // control.
  if (!held && !up) g.hotControl = 0;

  // Two slots suffice: down and drag exclude each other, and only up can follow. A press and
  // release in one frame run six passes.
  std::array<EventType, 2> events{};
  std::size_t count = 0;
  if (down)
    events[count++] = EventType::MouseDown;
  else if (held && moved)
    events[count++] = EventType::MouseDrag;
  if (up) events[count++] = EventType::MouseUp;

  for (std::size_t i = 0; i < count; ++i) {
    RunPass(EventType::Layout, scripts);
    RunPass(events[i], scripts);
    if (events[i] == EventType::MouseUp) g.hotControl = 0;
  }
  RunPass(EventType::Layout, scripts);
  RunPass(EventType::Repaint, scripts);
}

}  // namespace

void InstallGui(Engine& engine) {
  engine.SetGuiDriver(RunFrame);
  engine.SetGuiScriptHook(BeginScriptGui);
}

void BeginScriptGui() {
  detail::GuiContext& g = detail::Gui();
  if (g.inPass) g.StartShare();
}

void ResetGuiForTests() { detail::ResetGuiContext(); }

}  // namespace engine
