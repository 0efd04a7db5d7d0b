#pragma once
// What the screen shows, reduced to what a player reads and can press, for the headless text
// display (screen_display.h) and the program's button listing.
//
//   texts    every enabled Text on an active object that no canvas group has faded out (alpha 0),
//            with a non-empty text; and every text the immediate-mode GUI drew in the last frame
//            (labels, boxes, buttons, toggles)
//   panels   every active object under a canvas that has child objects and either sits directly
//            on the canvas or has an Animator (the panels and popups the scenes slide in and out)
//   buttons  every Button that takes input now and that a tap at the centre of its rectangle
//            reaches, nothing drawn above covering it (EventSystem::Tap would press it), and
//            every GUI button, repeat button or toggle drawn enabled in the last frame
// Each list is in the order of the objects' creation (GUI items in drawing order, after them).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/gui_draw_list.h"

namespace engine {

// Which thing an item shows, stable while the item stays, kept as numbers so that two frames
// compare without formatting: an object's instance id, or a GUI control's kind, screen
// rectangle and how many controls of that kind and rectangle the frame drew before it.
struct ScreenId {
  bool gui = false;
  int object = 0;
  GuiDrawKind kind = GuiDrawKind::Box;
  // The rectangle's x, y, width and height as bits, every NaN of one sign made the same: two
  // rectangles match exactly when their numbers print alike.
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int repeat = 0;

  friend bool operator==(const ScreenId&, const ScreenId&) = default;
};

struct ScreenIdHash {
  [[nodiscard]] std::size_t operator()(const ScreenId& id) const noexcept;
};

// A screen point in pixels, origin bottom left.
struct ScreenPoint {
  long x = 0;
  long y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenItem {
  ScreenId id;
  std::string name;  // the object's name as it is (raw); empty for a GUI control
  std::string text;  // texts: what it shows (raw); GUI buttons: their caption (raw)
  // GUI buttons: the point a `tap` would hit. UI buttons are clicked by name and have none.
  std::optional<ScreenPoint> tap;
  friend bool operator==(const ScreenItem&, const ScreenItem&) = default;
};

struct ScreenView {
  std::vector<ScreenItem> panels;
  std::vector<ScreenItem> texts;
  std::vector<ScreenItem> buttons;
  friend bool operator==(const ScreenView&, const ScreenView&) = default;
};

// The current world and GUI draw list as the screen shows them now.
[[nodiscard]] ScreenView CaptureScreen();

// One line per change from `before` to `after`, each starting "screen: ":
//   screen: panel NAME closed          a panel went away
//   screen: button NAME gone           a button no longer takes a click (or is covered)
//   screen: panel NAME opened          a panel appeared
//   screen: NAME: "TEXT"               a text appeared or changed (TEXT escaped, printable)
//   screen: button NAME clickable      a button began to take a click within reach
// in that order, each group in the order of `after` (of `before` for what went away). NAME is
// the object's name escaped, or "GUI Label" and the like; a GUI button is named with its caption,
// as in "GUI Button "Back"".
[[nodiscard]] std::vector<std::string> DescribeChanges(const ScreenView& before, const ScreenView& after);

// The buttons of `view` as the input-script commands that press them, one line each:
// "click NAME" for a user-interface button, "tap X Y  # GUI Button "CAPTION"" for a GUI control.
[[nodiscard]] std::vector<std::string> ListButtons(const ScreenView& view);

}  // namespace engine
