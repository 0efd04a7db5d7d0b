// A tap on a control: EventSystem::Tap presses a button as a tap at its centre would, unless an
// element drawn above it covers that point; the order hits come in decides what is above.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_raycast.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Builds buttons and covering images under one canvas, taps a button through the event system and
// checks whether the press arrived. A press leaves two traces: the button's click count and the
// pointer events journaled by a logger on the same object. The parameterised suite puts the same
// button under different scenes, and the last tests check the drawing order itself. Creation order
// matters throughout, because a later sibling is drawn above an earlier one.
class TapReachTest : public UiTest {
 public:
  TapReachTest() : canvas(world.Create("Canvas")) { canvas.AddComponent<Canvas>(); }
  using UiTest::Element;
  using UiTest::world;

  // A button with no graphic of its own, its rectangle centred at `center`.
  Button& AddButton(std::string name, Vector2 center, GameObject* parent = nullptr) {
    GameObject& o = world.Create(std::move(name), parent ? parent : &canvas);
    o.transform().set_position({center.x, center.y, 0});
    o.AddComponent<RectTransform>();
    auto& button = o.AddComponent<Button>();
    // Counts presses through the button's own event, apart from the pointer events that the logger
    // added below writes to the journal.
    button.onClick.AddListener([this] { ++clicks; });
    Taps(o);
    return button;
  }
  // An image over the whole screen (1024 x 768), as a popup's shade.
  GameObject& Shade(std::string name, GameObject* parent = nullptr) {
    return Element(std::move(name), {512, 384}, {1024, 768}, parent ? parent : &canvas);
  }
  bool Tap(Button& button) {
    // The journal then holds this tap's events alone; the click count is not reset and adds up
    // over a test.
    journal.clear();
    return EventSystem::Tap(button.gameObject());
  }

  GameObject& canvas;
  int clicks = 0;
};

TEST_F(TapReachTest, AnUncoveredButtonIsPressedAtItsCentre) {
  Button& play = AddButton("Play", {200, 100});
  ASSERT_TRUE(Tap(play));
  EXPECT_EQ(journal, (Journal{"Play.down", "Play.up", "Play.click"}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(detail::TapPointOf(play.gameObject()), Vector2(200, 100));
}

TEST_F(TapReachTest, AShadeDrawnAboveCoversTheButtonAndTheWarningNamesIt) {
  Button& play = AddButton("Play", {200, 100});
  // Made after the button under the same canvas, so it is drawn above it and covers the whole
  // screen, (200, 100) included.
  Shade("RateDialog");
  EXPECT_FALSE(Tap(play));
  // A covered button gets no pointer event at all, not even a down.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "click: Play is covered by RateDialog"));
}

// What covers a button at its centre, case by case.
struct CoverCase {
  // Becomes part of the test's name through the generator at the end of the suite, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  // Builds the scene around the button "Play" at (200, 100) under the canvas.
  std::function<void(TapReachTest&, Button& play)> arrange;
  // Whether the tap should press the button; the expected click count, 1 or 0, follows from it.
  bool reached;
};

class TapCoverTest : public TapReachTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(TapCoverTest, TheTopmostHitAtTheCentreDecides) {
  Button& play = AddButton("Play", {200, 100});
  GetParam().arrange(*this, play);
  EXPECT_EQ(Tap(play), GetParam().reached);
  EXPECT_EQ(clicks, GetParam().reached ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapCoverTest,
    ::testing::Values(
        CoverCase{"ItsPopupsOwnShade",  // the popup's shade is its parent, drawn below its content
                  [](TapReachTest& scene, Button& play) {
                    GameObject& popup = scene.Shade("Popup");
                    // The shade starts out above the button. Once the button is its child the
                    // order turns round, as a child is drawn above its parent.
                    play.transform().SetParent(&popup.transform());
                  },
                  true},
        CoverCase{"AnImageOfItsOwnChild",
                  [](TapReachTest& scene, Button& play) {
                    // The face is drawn above the button, but a hit on a descendant of the button
                    // counts as a hit on the button.
                    scene.Element("Face", {200, 100}, {40, 40}, &play.gameObject());
                  },
                  true},
        CoverCase{"AShadeDrawnBelow",
                  [](TapReachTest& scene, Button& play) {
                    GameObject& shade = scene.Shade("Backdrop");
                    // As the last sibling made, the shade would cover the button; index 0 moves it
                    // below.
                    shade.transform().SetSiblingIndex(0);
                    (void)play;
                  },
                  true},
        CoverCase{"AShadeBesideTheCentre",
                  [](TapReachTest& scene, Button&) {
                    // Spans x 350..450, so it misses the tap at x 200 although it is drawn above.
                    scene.Element("Side", {400, 100}, {100, 100}, &scene.canvas);
                  },
                  true},
        CoverCase{"AShadeWhoseImageTakesNoRaycasts",
                  [](TapReachTest& scene, Button&) {
                    scene.Shade("Glass").GetComponent<Image>()->raycastTarget = false;
                  },
                  true},
        CoverCase{"AShadeUnderAGroupLettingRaycastsThrough",
                  [](TapReachTest& scene, Button&) {
                    // The group sits on the shade itself and takes the shade's image out of the
                    // hits, though that image is still a raycast target.
                    scene.Shade("Faded").AddComponent<CanvasGroup>().blocksRaycasts = false;
                  },
                  true},
        CoverCase{"AnInactiveShade",
                  [](TapReachTest& scene, Button&) { scene.Shade("Closed").SetActive(false); }, true},
        CoverCase{"AShadeOnAHigherCanvasMadeEarlier",
                  [](TapReachTest& scene, Button& play) {
                    GameObject& overlay = scene.world.Create("Overlay");
                    // Sorting order is compared before place in the hierarchy: 1 beats the later
                    // canvas, which keeps the default.
                    overlay.AddComponent<Canvas>().sortingOrder = 1;
                    scene.Shade("OverlayShade", &overlay);
                    // The button's own canvas comes later in the hierarchy, yet sorts below.
                    GameObject& late = scene.world.Create("LateCanvas");
                    late.AddComponent<Canvas>();
                    play.transform().SetParent(&late.transform());
                  },
                  false},
        CoverCase{"AShadeOfALaterRoot",
                  [](TapReachTest& scene, Button&) {
                    // This root has no canvas, so sorting orders tie and the later root is drawn
                    // above.
                    GameObject& root = scene.world.Create("LaterRoot");
                    scene.Shade("RootShade", &root);
                  },
                  false},
        CoverCase{"AShadeOfALaterSiblingsChild",
                  [](TapReachTest& scene, Button&) {
                    // The shade is a level deeper than the button, but its branch starts at a
                    // later sibling, and that decides.
                    GameObject& panel = scene.world.Create("Panel", &scene.canvas);
                    scene.Shade("PanelShade", &panel);
                  },
                  false},
        CoverCase{"AGroupOnTheButtonLettingRaycastsThrough",
                  [](TapReachTest&, Button& play) {
                    // Nothing covers the button here; the tap fails because the button's own group
                    // lets raycasts through.
                    play.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
                  },
                  false}),
    [](const ::testing::TestParamInfo<CoverCase>& test) { return std::string(test.param.name); });

TEST_F(TapReachTest, AButtonWithoutARectangleIsTappedWhereItStands) {
  // Built by hand because AddButton would give it a RectTransform; without one, the tap point is
  // the object's position.
  GameObject& o = world.Create("Loose", &canvas);
  o.transform().set_position({30, 40, 0});
  auto& button = o.AddComponent<Button>();
  button.onClick.AddListener([this] { ++clicks; });
  EXPECT_EQ(detail::TapPointOf(o), Vector2(30, 40));
  EXPECT_TRUE(Tap(button));
  Element("Corner", {50, 50}, {100, 100}, &canvas);  // drawn above, over (30, 40)
  EXPECT_FALSE(Tap(button));
  // The count stays at 1 from the first tap, so the refused second tap did not click.
  EXPECT_EQ(clicks, 1);
}

TEST_F(TapReachTest, AButtonThatTakesNoInputIsRefusedAsClickRefusesIt) {
  Button& play = AddButton("Play", {200, 100});
  play.interactable = false;
  EXPECT_FALSE(Tap(play));
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "not interactable"));
  EXPECT_EQ(clicks, 0);
}

// Works out both places anew on each call, so a changed sibling index or sorting order counts at
// the next comparison.
bool DrawnAbove(const GameObject& a, const GameObject& b) {
  return detail::DrawnAbove(detail::DrawPlaceOf(a), detail::DrawPlaceOf(b));
}

TEST_F(TapReachTest, DrawnAboveFollowsTheOrderHitsComeIn) {
  GameObject& a = world.Create("A", &canvas);
  GameObject& child = world.Create("Child", &a);
  GameObject& b = world.Create("B", &canvas);
  GameObject& root = world.Create("Root");
  EXPECT_TRUE(DrawnAbove(child, a));
  EXPECT_FALSE(DrawnAbove(a, child));
  // The order is strict: an object is not above itself.
  EXPECT_FALSE(DrawnAbove(a, a));
  // Where the branches part decides, not depth: B comes after A, so it is above A's child as well.
  EXPECT_TRUE(DrawnAbove(b, child));
  EXPECT_TRUE(DrawnAbove(root, b));
  b.transform().SetSiblingIndex(0);
  EXPECT_FALSE(DrawnAbove(b, child));
  canvas.GetComponent<Canvas>()->sortingOrder = 2;
  // B has no canvas of its own and takes order 2 from its ancestor, which lifts it over the later
  // root.
  EXPECT_TRUE(DrawnAbove(b, root));
  EXPECT_EQ(detail::SortingOrderOf(child), 2);
}

}  // namespace
}  // namespace engine::testing
