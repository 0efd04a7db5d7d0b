#pragma once
// A headless world with the GUI installed, scripts whose OnGUI runs a test's function, and the
// pointer fed as the mouse in GUI coordinates (origin top-left).

#include <gtest/gtest.h>

#include <functional>

#include "platform/gui/gui.h"
#include "platform/gui/gui_coordinates.h"
#include "platform/gui/gui_draw_list.h"
#include "platform/gui/gui_driver.h"
#include "platform/gui/gui_event.h"
#include "platform/input/input_feed.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"

namespace engine {

class GuiScript : public Script {
 public:
  ENGINE_COMPONENT(GuiScript)
  std::function<void()> onGui;
  void OnGUI() override {
    if (onGui) onGui();
  }
};

// What the pointer does before a frame; positions in screen GUI coordinates.
enum class Pointer { None, Press, Move, Release };

inline void Feed(Pointer action, Vector2 at = {}) {
  if (action == Pointer::None) return;
  InputFeed::SetMousePosition(ScreenPointFromGui(at));
  if (action == Pointer::Press) InputFeed::SetMouseButton(0, true);
  if (action == Pointer::Release) InputFeed::SetMouseButton(0, false);
}

class GuiFixture : public ::testing::Test {
 protected:
  GuiFixture() {
    ResetGuiForTests();
    InstallGui(world.engine());
  }
  ~GuiFixture() override { ResetGuiForTests(); }

  GuiScript& AddScript(std::function<void()> onGui) {
    GuiScript& script = world.Create("GuiScript").AddComponent<GuiScript>();
    script.onGui = std::move(onGui);
    return script;
  }

  void Frame(Pointer action = Pointer::None, Vector2 at = {}) {
    Feed(action, at);
    world.Step();
  }

  engine::testing::HeadlessWorld world;
};

}  // namespace engine
