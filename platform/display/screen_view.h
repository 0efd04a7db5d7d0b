#pragma once
// What the screen shows, reduced to what a player reads and can press, for the headless text
// display (screen_display.h) and the program's button listing.
//
//   texts    every enabled Text on an active object that no canvas group has faded out (alpha 0),
//            with a non-empty text; and every text the immediate-mode GUI drew in the last frame
//            (labels, boxes, buttons, toggles)
//   panels   every active object under a canvas that has child objects and either sits directly
//            on the canvas or has an Animator (the panels and popups the scenes slide in and out)
//   buttons  every Button that takes input now (EventSystem::Click would run it), and every GUI
//            button, repeat button or toggle drawn enabled in the last frame
// Each list is in the order of the objects' creation (GUI items in drawing order, after them).

#include <string>
#include <vector>

namespace engine {

struct ScreenItem {
  std::string id;    // stable while the item stays: the object's instance id, or the GUI control's place
  std::string name;  // the object's name, or "GUI Label" and the like (escaped, printable)
  std::string text;  // texts: what it shows (raw); GUI buttons: their caption (raw)
};

struct ScreenView {
  std::vector<ScreenItem> panels;
  std::vector<ScreenItem> texts;
  std::vector<ScreenItem> buttons;
  // The screen point (pixels, origin bottom left) a `tap` would hit, per GUI button; UI buttons
  // are clicked by name and have none. Parallel to `buttons`.
  std::vector<std::string> tapPoints;
};

// The current world and GUI draw list as the screen shows them now.
[[nodiscard]] ScreenView CaptureScreen();

// One line per change from `before` to `after`, each starting "screen: ":
//   screen: panel NAME closed          a panel went away
//   screen: button NAME gone           a button no longer takes a click
//   screen: panel NAME opened          a panel appeared
//   screen: NAME: "TEXT"               a text appeared or changed (TEXT escaped, printable)
//   screen: button NAME clickable      a button began to take a click
// in that order, each group in the order of `after` (of `before` for what went away).
[[nodiscard]] std::vector<std::string> DescribeChanges(const ScreenView& before, const ScreenView& after);

// The buttons of `view` as the input-script commands that press them, one line each:
// "click NAME" for a user-interface button, "tap X Y  # GUI Button "CAPTION"" for a GUI control.
[[nodiscard]] std::vector<std::string> ListButtons(const ScreenView& view);

}  // namespace engine
