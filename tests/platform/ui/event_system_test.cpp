// Pointer routing by the event system, fed through InputFeed and stepped frame by frame.
#include "platform/ui/event_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/input_feed.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture with one event system in the world. Tests feed input inside a frame and compare the
// names that handlers wrote to the journal during it.
class EventSystemTest : public UiTest {
 protected:
  EventSystemTest() : system(AddEventSystem()) {}

  // The names of the objects RaycastAll finds at `at`, topmost first.
  std::vector<std::string> HitsAt(Vector2 at) {
    PointerEventData data(EventSystem::current());
    data.position = at;
    std::vector<RaycastResult> results{RaycastResult{}};  // RaycastAll clears what was there
    // Dereferences the current event system, so callers need one that is enabled.
    EventSystem::current()->RaycastAll(data, results);
    std::vector<std::string> names;
    for (const auto& r : results) names.push_back(r.gameObject->name);
    return names;
  }
  // Presses in one frame and releases in the next, then returns the events of both frames joined
  // in order. It uses finger 0, so that finger must not be down already.
  Journal Tap(Vector2 at) {
    Journal events = Frame([&] { InputFeed::TouchDown(0, at); });
    const Journal up = Frame([] { InputFeed::TouchUp(0); });
    events.insert(events.end(), up.begin(), up.end());
    return events;
  }

  EventSystem& system;
};

TEST_F(EventSystemTest, TapIsDownThenUpAndClickOnRelease) {
  Taps(Element("Pad", {100, 100}));
  // Each entry is one frame: the input to feed, or nullptr for none, and the exact events expected
  // from it.
  ExpectFrames({
      {[] {
         InputFeed::TouchDown(0, {100, 100});
       },
       {"Pad.down"}},
      {nullptr, {}},  // held still
      {[] {
         InputFeed::TouchMove(0, {140, 100});
       },
       {}},  // moving without a drag handler
      {[] { InputFeed::TouchUp(0); }, {"Pad.up", "Pad.click"}},
      {nullptr, {}},
  });
}

// The element that took the press is always told of the release, wherever the finger is by then,
// while a click also needs the release to be over it. Pad ends at x 150, so 400 is well outside.
TEST_F(EventSystemTest, ReleaseOutsideTheElementSendsUpToItButNoClick) {
  Taps(Element("Pad", {100, 100}));
  Element("Other", {400, 100});
  ExpectFrames({
      {[] {
         InputFeed::TouchDown(0, {100, 100});
       },
       {"Pad.down"}},
      {[] {
         InputFeed::TouchMove(0, {400, 100});
       },
       {}},
      {[] { InputFeed::TouchUp(0); }, {"Pad.up"}},
  });
}

TEST_F(EventSystemTest, HandlersSeePointerIdPositionsAndTapCount) {
  GameObject& pad = Element("Pad", {100, 100});
  PointerLog& log = Log(pad);
  Frame([] { InputFeed::TouchDown(3, {90, 110}); });
  // The pointer id is the finger id given to the input feed, here 3.
  EXPECT_EQ(log.last.pointerId, 3);
  EXPECT_EQ(log.last.position, Vector2(90, 110));
  EXPECT_EQ(log.last.pressPosition, Vector2(90, 110));
  Frame([] { InputFeed::TouchUp(3); });
  // The pressed object is still set while the release is being handled, so a handler can read it.
  EXPECT_EQ(log.last.pointerPress, Ref<GameObject>(pad));
  EXPECT_EQ(log.last.clickCount, 1);
  Frame([] { InputFeed::TouchDown(3, {92, 110}); });  // a quick second tap at the same place
  Frame([] { InputFeed::TouchUp(3); });
  // The second press is 2 pixels from the first and only frames later, which is near and soon
  // enough to raise the count to 2.
  EXPECT_EQ(log.last.clickCount, 2);
}

// The threshold is measured from the press point at x 100: moves to 105 and 110 are 5 and 10
// pixels away and start nothing, while 112 is 12 away and begins the drag. Once it has begun, a
// single pixel of movement is enough for an event.
TEST_F(EventSystemTest, DragBeginsPastTheThresholdSendsDeltasAndEndsWithoutClick) {
  PointerLog& log = Log(Element("Item", {100, 100}));
  ExpectFrames({
      {[] {
         InputFeed::TouchDown(0, {100, 100});
       },
       {"Item.down"}},
      {[] {
         InputFeed::TouchMove(0, {105, 100});
       },
       {}},
      {[] {
         InputFeed::TouchMove(0, {110, 100});
       },
       {}},  // exactly the threshold: not more
      {[] {
         InputFeed::TouchMove(0, {112, 100});
       },
       {"Item.beginDrag", "Item.drag"}},
      {[] {
         InputFeed::TouchMove(0, {130, 95});
       },
       {"Item.drag"}},
      {nullptr, {}},  // stationary: no drag event
      {[] {
         InputFeed::TouchMove(0, {131, 95});
       },
       {"Item.drag"}},
      {[] { InputFeed::TouchUp(0); }, {"Item.up", "Item.endDrag"}},
  });
  // Deltas run from the previous frame's position, not from the press. The first is 112 - 110 = 2
  // rather than 12, so the distance used up by the threshold is not made up; the next is (130 -
  // 112, 95 - 100) = (18, -5).
  EXPECT_THAT(log.dragDeltas, ElementsAre(Vector2(2, 0), Vector2(18, -5), Vector2(1, 0)));
  EXPECT_EQ(log.last.pressPosition, Vector2(100, 100));  // as OnEndDrag saw it
  EXPECT_EQ(log.last.position, Vector2(131, 95));
}

// The item is 20 wide and centred on 100, so it spans 90 to 110 and the pointer is far outside
// from the first move on. Drag events follow the object that began the drag, not what lies under
// the pointer.
TEST_F(EventSystemTest, DragKeepsGoingToTheItemWhenThePointerLeavesIt) {
  Log(Element("Item", {100, 100}, {20, 20}));
  ExpectFrames({
      {[] {
         InputFeed::TouchDown(0, {100, 100});
       },
       {"Item.down"}},
      {[] {
         InputFeed::TouchMove(0, {300, 300});
       },
       {"Item.beginDrag", "Item.drag"}},
      {[] {
         InputFeed::TouchMove(0, {500, 300});
       },
       {"Item.drag"}},
      {[] { InputFeed::TouchUp(0); }, {"Item.up", "Item.endDrag"}},
  });
}

// Row takes the press but has no drag handler, so the drag goes to its parent List. Row then gets
// its up at once, between List's beginDrag and drag, and the press is over.
TEST_F(EventSystemTest, ADragTakenByAnAncestorEndsThePressOfAChildButton) {
  GameObject& list = Element("List", {200, 200}, {300, 300});
  Log(list);  // takes drags, as a scroll view does
  // Row is 40 high and spans y 180 to 220, so the move to 240 leaves it and the move back to 200
  // is over it again.
  GameObject& row = Element("Row", {200, 200}, {100, 40}, &list);
  Taps(row);
  int clicks = 0;
  row.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  ExpectFrames({
      {[] {
         InputFeed::TouchDown(0, {200, 200});
       },
       {"Row.down"}},
      {[] {
         InputFeed::TouchMove(0, {200, 240});
       },
       {"List.beginDrag", "Row.up", "List.drag"}},
      {[] {
         InputFeed::TouchMove(0, {200, 200});
       },
       {"List.drag"}},  // back over the row
      {[] { InputFeed::TouchUp(0); }, {"List.endDrag"}},
  });
  // The final release is over Row, so without the early end of its press this would have counted
  // as a click.
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorWithAHandler) {
  GameObject& panel = Element("Panel", {100, 100}, {300, 300});
  Taps(panel);
  GameObject& icon = Element("Icon", {100, 100}, {50, 50}, &panel);
  Element("Glyph", {100, 100}, {20, 20}, &icon);  // topmost, no handler; nor has Icon
  // The hit is on Glyph. The search for a handler climbs through Icon to Panel, and the click
  // counts because press and release both resolve to Panel.
  EXPECT_THAT(Tap({100, 100}), ElementsAre("Panel.down", "Panel.up", "Panel.click"));
}

TEST_F(EventSystemTest, DisabledHandlersAndInactiveElementsTakeNothing) {
  GameObject& back = Element("Back", {100, 100});
  Taps(back);
  GameObject& front = Element("Front", {100, 100});
  Taps(front).set_enabled(false);  // Front still hides Back; its own handler is off
  // Front is hit first and has no enabled handler. Back is not its ancestor, so the event doesn't
  // pass on to it.
  EXPECT_THAT(Tap({100, 100}), IsEmpty());
  front.SetActive(false);
  EXPECT_THAT(Tap({100, 100}), ElementsAre("Back.down", "Back.up", "Back.click"));
}

TEST_F(EventSystemTest, TopmostOfOverlappingElementsWins) {
  Taps(Element("First", {100, 100}));
  Taps(Element("Second", {120, 100}));
  // With the default width of 100, First spans x 50 to 150 and Second 70 to 170. Both contain 110,
  // and the one created later comes first; 60 lies in First alone.
  EXPECT_THAT(HitsAt({110, 100}), ElementsAre("Second", "First"));
  EXPECT_THAT(Tap({110, 100}), ElementsAre("Second.down", "Second.up", "Second.click"));
  EXPECT_THAT(Tap({60, 100}), ElementsAre("First.down", "First.up", "First.click"));  // only First there
}

TEST_F(EventSystemTest, HigherCanvasSortingOrderIsOnTopOfLaterHierarchy) {
  GameObject& popup = world.Create("Popup");
  // Hud is created later and would win on hierarchy order, but it keeps the default sorting order,
  // which ranks below 5.
  popup.AddComponent<Canvas>().sortingOrder = 5;
  Taps(Element("PopupButton", {100, 100}, {100, 100}, &popup));
  GameObject& hud = world.Create("Hud");
  hud.AddComponent<Canvas>();
  Taps(Element("HudButton", {100, 100}, {100, 100}, &hud));
  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("PopupButton", "HudButton"));
}

TEST_F(EventSystemTest, SiblingOrderDecidesAmongChildren) {
  GameObject& root = world.Create("Root");
  Element("A", {100, 100}, {100, 100}, &root);
  GameObject& b = Element("B", {100, 100}, {100, 100}, &root);
  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("B", "A"));
  // Later siblings lie on top, so making B the first one puts it beneath A.
  b.transform().SetAsFirstSibling();
  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("A", "B"));
}

// Turning blocksRaycasts off lets pointers pass through the group's children to what is behind
// them, without touching the children themselves.
TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockRaycastsHidesItsSubtree) {
  Taps(Element("Back", {100, 100}));
  GameObject& group = world.Create("Group");
  auto& canvasGroup = group.AddComponent<CanvasGroup>();
  GameObject& front = Element("Front", {100, 100}, {100, 100}, &group);
  Taps(front);
  GameObject& pinned = Element("Pinned", {300, 100}, {100, 100}, &group);
  // Its own group cuts Pinned off from the parent's settings, so it stays hittable when the parent
  // stops blocking.
  pinned.AddComponent<CanvasGroup>().ignoreParentGroups = true;

  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("Front", "Back"));
  canvasGroup.blocksRaycasts = false;
  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("Back"));
  EXPECT_THAT(Tap({100, 100}), ElementsAre("Back.down", "Back.up", "Back.click"));
  EXPECT_THAT(HitsAt({300, 100}), ElementsAre("Pinned"));  // its own group ignores the parent's
  canvasGroup.set_enabled(false);
  // A disabled group no longer counts: its blocksRaycasts is still false, yet Front is hit again.
  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("Front", "Back"));
}

TEST_F(EventSystemTest, OnlyEnabledRaycastTargetGraphicsWithARectangleAreHit) {
  // The four objects share one position, so a single hit shows that the other three were filtered
  // out and not merely missed.
  Element("Target", {100, 100});
  Element("NotTarget", {100, 100}).GetComponent<Image>()->raycastTarget = false;
  Element("Off", {100, 100}).GetComponent<Image>()->set_enabled(false);
  GameObject& label = world.Create("Label");  // a text with no rectangle
  label.transform().set_position({100, 100, 0});
  label.AddComponent<Text>();
  EXPECT_THAT(HitsAt({100, 100}), ElementsAre("Target"));
  // A width of 100 centred on 100 gives the range from 50 up to but not including 150, so
  // neighbours that share an edge are never both hit there.
  EXPECT_THAT(HitsAt({150, 100}), IsEmpty());  // half-open: the right edge is outside
  EXPECT_THAT(HitsAt({50, 50}), ElementsAre("Target"));
}

TEST_F(EventSystemTest, TappingAButtonClicksItUnlessItIsNotInteractable) {
  GameObject& play = Element("Play", {100, 100});
  auto& button = play.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  button.interactable = false;
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  // Made interactable again, so that being inactive is the one thing left to stop the next tap.
  button.interactable = true;
  play.SetActive(false);
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

// The handler still gets its up, so it can drop its pressed state, but no click follows even
// though the finger never left Pad.
TEST_F(EventSystemTest, CanceledTouchReleasesWithoutClick) {
  Taps(Element("Pad", {100, 100}));
  ExpectFrames({
      {[] {
         InputFeed::TouchDown(0, {100, 100});
       },
       {"Pad.down"}},
      {[] {
         InputFeed::SetTouch(0, TouchPhase::Canceled, {100, 100});
       },
       {"Pad.up"}},
  });
}

// A press starts only with a touch's began phase. Without one there is nothing to release, so the
// end of the touch sends neither up nor click.
TEST_F(EventSystemTest, TouchFirstSeenMovingIsNotAPress) {
  Taps(Element("Pad", {100, 100}));
  ExpectFrames({
      {[] {
         InputFeed::SetTouch(0, TouchPhase::Moved, {100, 100});
       },
       {}},
      {[] {
         InputFeed::SetTouch(0, TouchPhase::Ended, {100, 100});
       },
       {}},
  });
}

// Each finger keeps its own press. They are released in the opposite order to show that one
// finger's release doesn't end or click the other's.
TEST_F(EventSystemTest, TwoFingersOnTwoButtonsEachClick) {
  Taps(Element("Left", {100, 100}));
  Taps(Element("Right", {400, 100}));
  ExpectFrames({
      {[] {
         InputFeed::TouchDown(0, {100, 100});
         InputFeed::TouchDown(1, {400, 100});
       },
       {"Left.down", "Right.down"}},
      {[] { InputFeed::TouchUp(1); }, {"Right.up", "Right.click"}},
      {[] { InputFeed::TouchUp(0); }, {"Left.up", "Left.click"}},
  });
}

TEST_F(EventSystemTest, MouseIsRoutedWhenNoTouchIsReported) {
  GameObject& pad = Element("Pad", {100, 100});
  PointerLog& log = Log(pad);
  ExpectFrames({
      {[] {
         // Hovering alone sends nothing to the handler; the press comes with button 0.
         InputFeed::SetMousePosition({100, 100});
       },
       {}},
      {[] { InputFeed::SetMouseButton(0, true); }, {"Pad.down"}},
      {[] { InputFeed::SetMouseButton(0, false); }, {"Pad.up", "Pad.click"}},
  });
  EXPECT_EQ(log.last.pointerId, PointerEventData::kMousePointerId);
}

TEST_F(EventSystemTest, TheMouseEchoOfATouchIsNotRoutedTwice) {
  Taps(Element("Pad", {100, 100}));
  // Guards the test's premise: with the simulation off there would be no echo, and the
  // expectations below would hold without proving anything.
  ASSERT_TRUE(Input::simulateMouseWithTouches);
  ExpectFrames({
      {[] {
         InputFeed::TouchDown(0, {100, 100});
       },
       {"Pad.down"}},
      {[] { InputFeed::TouchUp(0); }, {"Pad.up", "Pad.click"}},
      {nullptr, {}},
  });
}

TEST_F(EventSystemTest, IsPointerOverGameObjectFollowsTheMouseAndTouches) {
  Element("Pad", {100, 100});
  Frame([] { InputFeed::TouchDown(4, {100, 100}); });
  EXPECT_TRUE(system.IsPointerOverGameObject(4));
  EXPECT_TRUE(system.IsPointerOverGameObject());  // the mouse follows the touch
  // No finger has id 5, and an unknown pointer counts as being over nothing.
  EXPECT_FALSE(system.IsPointerOverGameObject(5));
  // Pad ends at 150, so this moves the finger, and the mouse that follows it, off the element.
  Frame([] { InputFeed::TouchMove(4, {500, 500}); });
  EXPECT_FALSE(system.IsPointerOverGameObject(4));
  EXPECT_FALSE(system.IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ASecondEventSystemWarnsAndWaitsUntilTheFirstGoes) {
  EventSystem& second = AddEventSystem("Second");
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "stays inactive"), 1u);
  EXPECT_EQ(EventSystem::current(), Ref<EventSystem>(system));
  Taps(Element("Pad", {100, 100}));
  EXPECT_THAT(Tap({100, 100}), ElementsAre("Pad.down", "Pad.up", "Pad.click"));  // routed once
  // Destroys at once, so the second system takes over with no frame in between. The fixture's
  // system reference is dangling from here on.
  Object::DestroyImmediate(Ref<Object>(system.gameObject()));
  EXPECT_EQ(EventSystem::current(), Ref<EventSystem>(second));
  EXPECT_THAT(Tap({100, 100}), ElementsAre("Pad.down", "Pad.up", "Pad.click"));
}

TEST_F(EventSystemTest, NoPointerEventsWithoutAnEnabledEventSystem) {
  Taps(Element("Pad", {100, 100}));
  // Disabling the only event system also clears the current one, so touches are still fed but
  // nobody routes them.
  system.set_enabled(false);
  EXPECT_EQ(EventSystem::current(), Ref<EventSystem>());
  EXPECT_THAT(Tap({100, 100}), IsEmpty());
}

// The click listener destroys the event system while that system is still routing the frame's
// touches.
TEST_F(EventSystemTest, AHandlerThatDestroysTheEventSystemEndsTheFrameSafely) {
  GameObject& pad = Element("Pad", {100, 100});
  Taps(pad);
  auto& button = pad.AddComponent<Button>();
  button.onClick.AddListener([&] { Object::DestroyImmediate(Ref<Object>(system.gameObject())); });
  Frame([] {
    InputFeed::TouchDown(0, {100, 100});
    InputFeed::TouchDown(1, {100, 100});
  });
  // Both releases fall in the same frame, so the second is still waiting when the first one's
  // click destroys the system.
  Frame([] {
    InputFeed::TouchUp(0);
    InputFeed::TouchUp(1);
  });
  EXPECT_EQ(EventSystem::current(), Ref<EventSystem>());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Pad.click"), 1);  // the second finger is not routed
}

// The first listener throws, the second must still run, and the error reaches the log with its
// type name and message instead of leaving the frame.
TEST_F(EventSystemTest, AHandlerErrorEndsOnlyThatHandler) {
  GameObject& pad = Element("Pad", {100, 100});
  int clicks = 0;
  auto& button = pad.AddComponent<Button>();
  button.onClick.AddListener([] { throw IndexOutOfRangeError("slot 10"); });
  button.onClick.AddListener([&] { ++clicks; });
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "IndexOutOfRangeError: slot 10"));
}

TEST_F(EventSystemTest, DragHelperSendsTheWholeDragAndNoClick) {
  GameObject& item = Element("Item", {100, 100});
  PointerLog& log = Log(item);
  // Three steps from (100, 100) to (130, 70) move (10, -10) each, about 14 pixels, so the first
  // step already passes the threshold of 10 and carries both beginDrag and a drag.
  EXPECT_TRUE(EventSystem::Drag(item, {100, 100}, {130, 70}, 3));
  EXPECT_THAT(journal, ElementsAre("Item.down", "Item.beginDrag", "Item.drag", "Item.drag", "Item.drag",
                                   "Item.up", "Item.endDrag"));
  EXPECT_THAT(log.dragDeltas, ElementsAre(Vector2(10, -10), Vector2(10, -10), Vector2(10, -10)));
  // Driven drags use a pointer id of their own.
  EXPECT_EQ(log.last.pointerId, EventSystem::kDriverPointerId);

  GameObject& plain = Element("Plain", {300, 100});
  // Plain has no drag handler, so the helper refuses with a warning and returns false.
  EXPECT_FALSE(EventSystem::Drag(plain, {300, 100}, {320, 100}));
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "Drag: neither Plain"));
}

}  // namespace
}  // namespace engine::testing
