// The on-screen button: layout, the press machine frame by frame, drawing and its reserved area.
#include "input/virtual_controls/virtual_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/input/virtual_controls/control_fixture.h"

namespace input::testing {
namespace {

using State = ButtonState;

// On a 1024 x 768 screen the default button covers x 896..1023 and the bottom 128 pixel rows.
constexpr float kInX = 960.0f, kInY = 64.0f;
// Outside the default button on both axes. Touch y counts up from the bottom, while buttonRect
// counts down from the top.
constexpr float kOutX = 500.0f, kOutY = 400.0f;

// The joystick tests declare a LayoutCase of their own in input::testing; only the unnamed
// namespaces keep the two types apart.
struct LayoutCase {
  int textureWidth, textureHeight;
  engine::Vector2 scale;
  ButtonAnchor anchor;
  engine::Vector2 offset;
  engine::Rect expected;
};

class ButtonLayoutTest : public ControlTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ButtonLayoutTest, PlacesTheTextureSizedRectangleByAnchorAndOffset) {
  const LayoutCase& c = GetParam();
  // Built bare, because the test first needs a button without a texture: the setters that follow
  // must leave the rectangle at zero, since its size comes from the texture.
  VirtualButton& button = world.Create("Button").AddComponent<VirtualButton>();
  button.set_Scale(c.scale);
  button.set_Anchor(c.anchor);
  button.set_Offset(c.offset);
  EXPECT_EQ(button.buttonRect, engine::Rect::zero) << "no rectangle without a normal texture";
  button.set_NormalTexture(MakeTexture("normal", c.textureWidth, c.textureHeight));
  EXPECT_EQ(button.buttonRect, c.expected);
  EXPECT_EQ(button.currentTexture.Get(), button.normalTexture.Get());
}

// Bottom right gives 1024 - 128 = 896 and 768 - 128 = 640. Top center gives (1024 - 100) / 2 =
// 462, and the offset adds 10 downward. Scale 2 widens 100 to 200, and (768 - 50) / 2 = 359
// centres that button vertically. For the cast value 12 no anchoring applies, so the offset alone
// sets the corner.
INSTANTIATE_TEST_SUITE_P(
    Anchors, ButtonLayoutTest,
    ::testing::Values(LayoutCase{128, 128, {1, 1}, ButtonAnchor::BottomRight, {0, 0}, {896, 640, 128, 128}},
                      LayoutCase{100, 50, {1, 1}, ButtonAnchor::TopCenter, {0, 10}, {462, 10, 100, 50}},
                      LayoutCase{100, 50, {2, 1}, ButtonAnchor::MiddleLeft, {5, 0}, {5, 359, 200, 50}},
                      LayoutCase{64, 64, {1, 1}, ButtonAnchor::MiddleCenter, {0, 0}, {480, 352, 64, 64}},
                      LayoutCase{64, 64, {1, 1}, ButtonAnchor::BottomLeft, {0, 0}, {0, 704, 64, 64}},
                      LayoutCase{64, 64, {1, 1}, static_cast<ButtonAnchor>(12), {3, 4}, {3, 4, 64, 64}}));

using ButtonScreenTest = ControlTest;

TEST_F(ButtonScreenTest, OnADoubleSizeScreenTheSameVirtualRectangleTakesTheScaledPixels) {
  engine::Screen::SetResolution(2048, 1536);
  VirtualButton& button = AddButton();
  Step();
  ASSERT_EQ(button.buttonRect, engine::Rect(896, 640, 128, 128));

  struct Touch {
    float x, y;
    bool presses;
  };
  // Layout units count double here: x 896 starts at pixel 1792 and the 128 rows at the bottom
  // become 256. The last touch would hit the button if pixels were read as layout units, since
  // 1000 lies in 896..1023 and 100 is below 128.
  const std::vector<Touch> touches = {
      {1792, 0, true}, {2047, 255, true}, {1791, 100, false}, {1900, 256, false}, {1000, 100, false}};
  int id = 0;
  for (const Touch& t : touches) {
    SCOPED_TRACE(std::to_string(t.x) + ", " + std::to_string(t.y));
    engine::InputFeed::TouchDown(id, {t.x, t.y});
    EXPECT_EQ(Step(), t.presses ? "ButtonPressed" : "");
    engine::InputFeed::TouchUp(id++);
    Steps(2);
  }
}

// One row: what the fingers do, the reports of that frame, the state at the end of the frame's
// Update phase (before the released-to-idle step).
struct PressFrame {
  Feed input;
  std::string reports;
  State state;
};

// Reads the button's state in its Update, as a script polling it would (created after the
// gesture engine, so it sees what the frame's touch handlers did).
class StateProbe : public engine::Script {
 public:
  ENGINE_COMPONENT(StateProbe)
  void Update() override { seen = button->state; }
  // Must be set before the first frame runs, because Update reads through it without a check.
  VirtualButton* button = nullptr;
  State seen = State::Idle;
};

class ButtonPressTest : public ControlTest {
 protected:
  ButtonPressTest() : button(AddButton()), probe(world.Create("Probe").AddComponent<StateProbe>()) {
    probe.button = &button;
    Step();
  }

  // Plays one row per frame: input first, then the step that consumes it, then the checks on that
  // frame's reports and on the state the probe saw. Nothing is reset at the end, so a second call
  // in the same test carries on with the fingers and the state the first one left.
  void ExpectPresses(const std::vector<PressFrame>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i) + " of the table");
      frames[i].input();
      EXPECT_EQ(Step(), frames[i].reports);
      EXPECT_EQ(probe.seen, frames[i].state);
    }
  }

  VirtualButton& button;
  StateProbe& probe;
};

TEST_F(ButtonPressTest, ATapPressesAndReleasesWithoutHeld) {
  ExpectPresses({
      {Down(1, kInX, kInY), "ButtonPressed", State::Pressed},
      {Up(1), "ButtonReleased", State::Released},
      {Hold, "", State::Idle},
  });
}

TEST_F(ButtonPressTest, AHeldFingerIsHeldFromItsSecondHeldReport) {
  ExpectPresses({
      {Down(1, kInX, kInY), "ButtonPressed", State::Pressed},  // FingerHeld 1 in the same frame
      {Hold, "ButtonHeld", State::Held},
      {Hold, "ButtonHeld", State::Held},
      {Up(1), "ButtonReleased", State::Released},
      {Hold, "", State::Idle},
  });
  EXPECT_EQ(button.state, State::Idle);
  EXPECT_EQ(button.fingerIndex, -1);
}

// Leaving the rectangle from Held drops the finger at once and sends no ButtonReleased, so a
// listener that pairs the reports gets no closing one here.
TEST_F(ButtonPressTest, SlidingOffAHeldButtonIdlesItSilently) {
  ExpectPresses({
      {Down(1, kInX, kInY), "ButtonPressed", State::Pressed},
      {Hold, "ButtonHeld", State::Held},
      {Move(1, kOutX, kOutY), "", State::Idle},
      {Move(1, kInX, kInY), "", State::Idle},  // no slide-in: the finger is no longer the button's
      {Up(1), "", State::Idle},
  });
}

// Unlike Held, Pressed survives the finger leaving. The lift still passes through Released, but
// its report depends on the finger being over the button, so it stays silent.
TEST_F(ButtonPressTest, APressedButtonStaysPressedOutsideAndLiftingThereReportsNothing) {
  ExpectPresses({
      {Down(1, kInX, kInY), "ButtonPressed", State::Pressed},
      {Move(1, kOutX, kOutY), "", State::Pressed},
      {Up(1), "", State::Released},
      {Hold, "", State::Idle},
  });
}

TEST_F(ButtonPressTest, KeepPressedOutsideHoldsOutsideAndReleasesAnywhere) {
  button.keepPressedOutside = true;
  ExpectPresses({
      {Down(1, kInX, kInY), "ButtonPressed", State::Pressed},
      {Hold, "ButtonHeld", State::Held},
      {Move(1, kOutX, kOutY), "ButtonHeld", State::Held},
      {Hold, "ButtonHeld", State::Held},
      {Up(1), "ButtonReleased", State::Released},
  });
}

// The press comes a frame after the finger went down, and the held count starts again from the
// press. ButtonHeld thus arrives two frames after ButtonPressed, against one frame for a direct
// touch.
TEST_F(ButtonPressTest, SlideInPressesAnIdleButtonForAFingerThatArrives) {
  button.slideIn = true;
  ExpectPresses({
      {Down(1, kOutX, kOutY), "", State::Idle},
      {Move(1, kInX, kInY), "ButtonPressed", State::Pressed},
      {Hold, "", State::Pressed},  // held count 1 after the press
      {Hold, "ButtonHeld", State::Held},
      {Up(1), "ButtonReleased", State::Released},
  });
}

// The lifting finger's own position decides the release, whichever slot it is in.
TEST_F(ButtonPressTest, ReleaseWithAThumbElsewhereStillReportsReleased) {
  ExpectPresses({
      {Down(0, 130, 130), "", State::Idle},  // a thumb on the joystick's place holds slot 0
      {Down(1, kInX, kInY), "ButtonPressed", State::Pressed},
      {Hold, "ButtonHeld", State::Held},
      {Up(1), "ButtonReleased", State::Released},
      {Up(0), "", State::Idle},
  });
}

// The second finger presses a button that is already down and becomes its owner, which puts the
// state back to Pressed. Finger 0 reports held first in that frame because it still owned the
// button then. From there only finger 1 counts: its lift outside is silent, though finger 0 is at
// (960, 64).
TEST_F(ButtonPressTest, AFingerLiftedOutsideIsNotReleasedByAnotherFingerOnTheButton) {
  ExpectPresses({
      {Down(0, kInX, kInY), "ButtonPressed", State::Pressed},
      {Down(1, kInX + 20, kInY), "ButtonHeld ButtonPressed", State::Pressed},  // takes the button over
      {Move(1, kOutX, kOutY), "", State::Pressed},
      {Up(1), "", State::Released},  // finger 0 still rests on the button
      {Up(0), "", State::Idle},      // no longer the button's finger
  });
}

TEST_F(ButtonPressTest, OtherInteractionsKeepTheMachineButReportNothing) {
  // Reports are muted but the states advance as usual, so a script that polls the state still
  // works.
  button.interaction = 1;
  ExpectPresses({
      {Down(1, kInX, kInY), "", State::Pressed},
      {Hold, "", State::Held},
      {Up(1), "", State::Released},
  });
}

TEST_F(ButtonPressTest, ADeactivatedButtonIgnoresTouches) {
  button.isActivated = false;
  ExpectPresses({
      {Down(1, kInX, kInY), "", State::Idle},
      {Hold, "", State::Idle},
      {Up(1), "", State::Idle},
  });
}

TEST_F(ButtonPressTest, DeactivatedWhileHeldGoesIdleAtTheNextHeldReport) {
  ExpectPresses({
      {Down(1, kInX, kInY), "ButtonPressed", State::Pressed},
      {Hold, "ButtonHeld", State::Held},
  });
  // Changed between two tables while finger 1 is still down; the button acts on it only when the
  // next held report comes, and then goes idle without a ButtonReleased.
  button.isActivated = false;
  ExpectPresses({
      {Hold, "", State::Idle},
      {Up(1), "", State::Idle},
  });
}

TEST_F(ButtonPressTest, DeactivatedWhileHeldWithKeepPressedOutsideStaysHeldSilently) {
  // The flag changes the outcome of the previous test: deactivation only mutes the reports, and
  // the state keeps following the finger until it lifts.
  button.keepPressedOutside = true;
  ExpectPresses({
      {Down(1, kInX, kInY), "ButtonPressed", State::Pressed},
      {Hold, "ButtonHeld", State::Held},
  });
  button.isActivated = false;
  ExpectPresses({
      {Hold, "", State::Held},
      {Up(1), "", State::Released},
  });
}

TEST_F(ButtonPressTest, ADisabledButtonIgnoresTouchesAndIsNotDrawn) {
  button.buttonEnabled = false;
  ExpectPresses({
      {Down(1, kInX, kInY), "", State::Idle},
      {Up(1), "", State::Idle},
  });
  EXPECT_TRUE(Drawn("normal").empty());
  EXPECT_EQ(Reserved(button.buttonRect), 0);
}

// ---- Drawing and the reserved area ----

TEST_F(ButtonPressTest, DrawsTheNormalLookThenTheActiveLookWhilePressed) {
  VirtualButton& tinted = AddButton("Tinted");
  tinted.set_Anchor(ButtonAnchor::TopLeft);  // screen y 640..767
  tinted.normalColor = engine::Color(1, 0, 0, 1);
  tinted.activeColor = engine::Color(0, 1, 0, 1);
  // Both buttons draw textures with the same names, so the depth is what lets drawnOf pick out
  // this button's commands.
  tinted.guiDepth = 3;
  Step();
  const auto drawnOf = [](const std::string& texture) {
    std::vector<engine::GuiDrawCommand> out;
    for (const engine::GuiDrawCommand& c : Drawn(texture))
      if (c.depth == 3) out.push_back(c);
    return out;
  };
  std::vector<engine::GuiDrawCommand> drawn = drawnOf("normal");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].rect, engine::Rect(0, 0, 128, 128));
  EXPECT_EQ(drawn[0].scaleMode, engine::ScaleMode::StretchToFill);
  EXPECT_EQ(drawn[0].color, engine::Color(1, 0, 0, 1));

  engine::InputFeed::TouchDown(1, {64, 700});
  Step();
  EXPECT_TRUE(drawnOf("normal").empty());
  drawn = drawnOf("active");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].color, engine::Color(0, 1, 0, 1));
  engine::InputFeed::TouchUp(1);
  Step();
  EXPECT_EQ(drawnOf("normal").size(), 1u);
  EXPECT_EQ(Drawn("normal").size(), 2u) << "the other button kept its look";
}

TEST_F(ButtonPressTest, KeepsExactlyOneReservedCopyWhileActivatedAndNoneOtherwise) {
  Steps(5);
  EXPECT_EQ(Reserved(button.buttonRect), 1);

  button.isActivated = false;
  Step();
  EXPECT_EQ(Reserved(button.buttonRect), 0);
  const std::vector<engine::GuiDrawCommand> drawn = Drawn("normal");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].color.a, 0.2f);

  button.isActivated = true;
  Step();
  EXPECT_EQ(Reserved(button.buttonRect), 1);
  // Disabling the component gives the area back at once, with no frame in between; the change of
  // isActivated above is checked only after a frame.
  button.set_enabled(false);
  EXPECT_EQ(Reserved(button.buttonRect), 0);
}

TEST_F(ButtonPressTest, AMovedButtonKeepsOneReservedAreaAndGivesItBack) {
  VirtualButton& other = AddButton("Other");
  other.set_Anchor(ButtonAnchor::TopLeft);
  // Each move changes the rectangle, from x 895 down to 846, so the area reserved at the previous
  // place has to go when the new one is added. The total checked after the loop catches stale
  // areas that a count for the current rectangle would miss.
  for (int move = 1; move <= 50; ++move) {
    button.set_Offset({-static_cast<float>(move), 0});
    Step();
  }
  EXPECT_EQ(gestures->reservedAreas.size(), 2u);  // one each
  EXPECT_EQ(Reserved(button.buttonRect), 1);
  EXPECT_EQ(Reserved(other.buttonRect), 1);
  button.isActivated = false;
  Step();
  EXPECT_EQ(gestures->reservedAreas, std::vector<engine::Rect>{other.buttonRect});
}

// The platform forgets a touch without an end: the button lets go of it as if it lifted.
TEST_F(ButtonPressTest, AFingerThatVanishesReleasesTheButton) {
  // Reset drops the touch with no end report. The loss is found after the probe's Update, so that
  // frame still reads Held and Released shows one frame later than after a normal lift.
  ExpectPresses({
      {Down(1, kInX, kInY), "ButtonPressed", State::Pressed},
      {Hold, "ButtonHeld", State::Held},
      {[] { engine::InputFeed::Reset(); }, "ButtonReleased", State::Held},  // gone: seen in LateUpdate
      {Hold, "", State::Released},
      {Hold, "", State::Idle},
  });
  EXPECT_EQ(button.fingerIndex, -1);
  EXPECT_EQ(button.currentTexture.Get(), button.normalTexture.Get());

  ExpectPresses({
      // a press that never reached held
      {Down(2, kInX, kInY), "ButtonPressed", State::Pressed},
      {[] { engine::InputFeed::Reset(); }, "ButtonReleased", State::Pressed},
      {Hold, "", State::Released},
  });
}

// A ButtonHeld listener polling the state: the first held report comes while it still reads
// pressed, the later ones while it reads held.
TEST_F(ButtonPressTest, TheFirstHeldReportComesBeforeTheStateTurnsHeld) {
  // Statics, because the handler is a plain function pointer and its lambda cannot capture. They
  // outlive the test, hence the clear and the fresh assignment.
  static std::vector<State> seen;
  static VirtualButton* polled = nullptr;
  seen.clear();
  polled = &button;
  const VirtualButton::ButtonHeldHandler poll(+[](const std::string&) { seen.push_back(polled->state); });
  VirtualButton::ButtonHeld.Add(poll);
  engine::InputFeed::TouchDown(1, {kInX, kInY});
  Steps(3);
  // ButtonHeld is shared by all buttons and outlives this one, so a handler left in it would read
  // a destroyed button through polled.
  VirtualButton::ButtonHeld.Remove(poll);
  EXPECT_EQ(seen, (std::vector<State>{State::Pressed, State::Held}));
}

TEST_F(ButtonPressTest, ATouchOnTheButtonIsFlaggedForOtherGestureListeners) {
  Step();
  static std::vector<bool> flags;
  flags.clear();
  TouchGestureEngine::FingerBegan.Add(
      +[](const GestureInfoPtr& info) { flags.push_back(info->isOverReservedArea); });
  engine::InputFeed::TouchDown(1, {kInX, kInY});
  engine::InputFeed::TouchDown(2, {kOutX, kOutY});
  Step();
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

TEST_F(ButtonPressTest, WithoutBothTexturesItIsNeitherDrawnNorReserved) {
  button.activeTexture = nullptr;
  Steps(2);
  EXPECT_TRUE(Drawn("normal").empty());
  EXPECT_EQ(Reserved(button.buttonRect), 0);
}

}  // namespace
}  // namespace input::testing
