// The kept facts of the screen watch go stale with nothing: after every kind of change, a watch
// that has seen the screen before answers as one that looks for the first time.
#include "platform/display/screen_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/display/screen_display.h"
#include "platform/gui/gui.h"
#include "platform/object/component.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// Compares a watch that remembers the screen between captures with CaptureScreen, which looks
// afresh, after each step of a long chain of changes. Two further tests cover which buttons a tap
// can reach and how immediate-mode controls sharing one place are told apart. Render lists a whole
// view by describing its difference from an empty one, so a failed comparison prints both screens
// as readable lines.
std::string Render(const ScreenView& view) {
  std::string out;
  for (const std::string& line : DescribeChanges(ScreenView{}, view)) out += line + "\n";
  return out;
}

// One step of the chain: what labels a failure, and apply is run once, in list order, on the state
// left by the steps before it.
struct Change {
  std::string what;
  std::function<void()> apply;
};

TEST(ScreenWatchTest, AnswersAsAFreshCaptureAfterEveryKindOfChange) {
  engine::testing::HeadlessWorld world;
  GameObject& canvas = world.Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = world.Create("Panel", &canvas);
  GameObject& label = world.Create("Label", &panel);
  GameObject& action = world.Create("Action", &panel);
  GameObject& deep = world.Create("Deep", &panel);
  GameObject& loose = world.Create("Loose");
  // These stay null until the change that creates the object or component fills them in. The
  // lambdas capture them by reference, so later changes see the new value; moving or removing a
  // creating step would make later ones dereference null.
  GameObject* spare = nullptr;
  GameObject* shade = nullptr;
  Text* labelText = nullptr;
  Button* actionButton = nullptr;
  CanvasGroup* panelGroup = nullptr;
  CanvasGroup* labelGroup = nullptr;

  // Each entry has to alter what the screen shows, because the loop fails on one that does not.
  // Most come in pairs that do and undo something, so stale facts are looked for in both
  // directions.
  const std::vector<Change> changes = {
      {"a text added", [&] { (labelText = &label.AddComponent<Text>())->text = "hello"; }},
      {"a button added", [&] { actionButton = &action.AddComponent<Button>(); }},
      {"the text changed in place", [&] { labelText->text[0] = 'j'; }},
      {"a name changed in place", [&] { panel.name[0] = 'Q'; }},
      {"the text emptied", [&] { labelText->text.clear(); }},
      {"the text set again", [&] { labelText->text = "back"; }},
      {"the text disabled", [&] { labelText->set_enabled(false); }},
      {"the text enabled", [&] { labelText->set_enabled(true); }},
      {"a fading group added above",
       [&] { (panelGroup = &panel.AddComponent<CanvasGroup>())->set_alpha(0.0f); }},
      {"a group on the text that ignores those above",
       [&] { (labelGroup = &label.AddComponent<CanvasGroup>())->ignoreParentGroups = true; }},
      {"that group no longer ignoring them", [&] { labelGroup->ignoreParentGroups = false; }},
      {"the group above disabled", [&] { panelGroup->set_enabled(false); }},
      {"the group on the text faded out", [&] { labelGroup->set_alpha(0.0f); }},
      {"the group on the text disabled", [&] { labelGroup->set_enabled(false); }},
      {"the group above enabled, shown and not interactable",
       [&] {
         panelGroup->set_enabled(true);
         // An earlier step left alpha at 0. Setting it back to 1 keeps the text visible, so the
         // interactable switch is what takes effect here.
         panelGroup->set_alpha(1.0f);
         panelGroup->interactable = false;
       }},
      {"the group above disabled again", [&] { panelGroup->set_enabled(false); }},
      {"the button not interactable", [&] { actionButton->interactable = false; }},
      {"the button interactable", [&] { actionButton->interactable = true; }},
      {"the button disabled", [&] { actionButton->set_enabled(false); }},
      {"the button enabled", [&] { actionButton->set_enabled(true); }},
      {"an image drawn over the button",
       [&] {
         // Created last under the canvas, the image is a later sibling than the panel and is drawn
         // above the button inside it.
         shade = &world.Create("Shade", &canvas);
         shade->AddComponent<RectTransform>().sizeDelta = {200, 200};
         shade->AddComponent<Image>();
       }},
      {"the image moved off the button",
       [&] {
         // With a size of 200, the image reaches no nearer than 300 to the origin whatever its
         // pivot between 0 and 1, so it clears the button there.
         shade->transform().set_position({500, 500, 0});
       }},
      {"the image moved back",
       [&] {
         shade->transform().set_position({0, 0, 0});
       }},
      {"the image hidden", [&] { shade->SetActive(false); }},
      {"the image shown", [&] { shade->SetActive(true); }},
      {"the image put first among its siblings, below the button",
       [&] { shade->transform().SetAsFirstSibling(); }},
      {"the image put last again", [&] { shade->transform().SetAsLastSibling(); }},
      {"the button moved from under the image",
       [&] {
         // This time the image stays put and the button leaves, so the watch must also notice a
         // move of the covered object itself.
         action.transform().set_position({700, 500, 0});
       }},
      {"the button moved back",
       [&] {
         action.transform().set_position({0, 0, 0});
       }},
      {"a group on the image that blocks no raycasts",
       [&] { shade->AddComponent<CanvasGroup>().blocksRaycasts = false; }},
      {"that group blocking raycasts", [&] { shade->GetComponent<CanvasGroup>()->blocksRaycasts = true; }},
      {"a canvas of its own on the image, sorted below",
       [&] { shade->AddComponent<Canvas>().sortingOrder = -1; }},
      {"that canvas sorted above", [&] { shade->GetComponent<Canvas>()->sortingOrder = 1; }},
      {"the image taking no raycasts", [&] { shade->GetComponent<Image>()->raycastTarget = false; }},
      {"a child under a deep object with an animator",
       [&] {
         // Both are needed in one step: a deep object counts as a panel only with an animator and
         // a child, so the animator alone would show nothing new and fail the loop's first check.
         deep.AddComponent<Animator>();
         spare = &world.Create("Spare", &deep);
       }},
      {"the child moved away", [&] { spare->transform().SetParent(&loose.transform()); }},
      {"the loose object put under the canvas", [&] { loose.transform().SetParent(&canvas.transform()); }},
      {"a new object with a text under it",
       [&] { world.Create("Late", &loose).AddComponent<Text>().text = "late"; }},
      {"the panel deactivated", [&] { panel.SetActive(false); }},
      {"the panel activated", [&] { panel.SetActive(true); }},
      {"the canvas removed", [&] { Object::DestroyImmediate(canvas.GetComponent<Canvas>()); }},
      {"the loose object destroyed", [&] { Object::DestroyImmediate(&loose); }},
      {"the button destroyed", [&] { Object::DestroyImmediate(actionButton); }},
  };

  // One watch serves the whole chain, and it captures once before the first change so that it
  // already holds facts that could go stale.
  ScreenWatch watch;
  ScreenView kept;
  watch.Capture(kept);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // A copy, because the later Capture overwrites kept.
    const ScreenView before = kept;
    change.apply();
    const ScreenView fresh = CaptureScreen();
    // Guards the test itself: if a change left the screen as it was, a watch that missed it would
    // still pass the comparison below.
    EXPECT_FALSE(fresh == before) << "the change shows nothing new:\n" << Render(fresh);
    // Asked before the next Capture, so the watch has to notice the change by itself rather than
    // from facts just refreshed.
    EXPECT_FALSE(watch.Shows(before));
    watch.Capture(kept);
    EXPECT_TRUE(kept == fresh) << "kept:\n" << Render(kept) << "fresh:\n" << Render(fresh);
    EXPECT_TRUE(watch.Shows(fresh));
  }
}

// A button is offered while a tap at its centre reaches it: not while an image drawn above it
// covers that point, and again once the image is gone.
TEST(ScreenWatchTest, OffersAButtonOnlyWhileATapReachesIt) {
  engine::testing::HeadlessWorld world;
  GameObject& canvas = world.Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& play = world.Create("Play", &canvas);
  play.transform().set_position({100, 100, 0});
  play.AddComponent<RectTransform>();
  play.AddComponent<Button>();
  GameObject& popup = world.Create("Popup", &canvas);
  auto& rect = popup.AddComponent<RectTransform>();
  // With the pivot at its corner, the popup's 1024 by 768 area extends from its position and
  // covers the Play button at 100, 100.
  rect.pivot = {0, 0};
  rect.sizeDelta = {1024, 768};
  popup.AddComponent<Image>();
  // As a child of the popup, Close is drawn above the popup's image, so a tap still reaches it
  // while Play is blocked.
  GameObject& close = world.Create("Close", &popup);
  close.AddComponent<RectTransform>();
  close.AddComponent<Button>();
  EXPECT_EQ(ListButtons(CaptureScreen()), std::vector<std::string>{"click Close"});
  // Hiding the popup takes its child Close off the screen too, so the list swaps to Play alone.
  popup.SetActive(false);
  EXPECT_EQ(ListButtons(CaptureScreen()), std::vector<std::string>{"click Play"});
}

// Draws all its labels in the same rectangle, so position alone cannot identify a control; the
// public list lets the test change them between frames.
class TwoLabelsGui : public Script {
 public:
  ENGINE_COMPONENT(TwoLabelsGui)
  std::vector<std::string> labels = {"A", "B"};
  void OnGUI() override {
    for (const std::string& text : labels) GUI::Label(Rect(5, 5, 50, 10), text);
  }
};

TEST(ScreenWatchTest, GuiControlsAtOnePlaceAreToldApartByTheirOrderThere) {
  engine::testing::HeadlessWorld world;
  auto& gui = world.Create("Gui").AddComponent<TwoLabelsGui>();
  std::vector<std::string> lines;
  InstallScreenDisplay(world.engine(), [&lines](std::string_view line) { lines.emplace_back(line); });
  world.Step();
  EXPECT_EQ(lines, (std::vector<std::string>{"screen: GUI Label: \"A\"", "screen: GUI Label: \"B\""}));
  lines.clear();
  // Controls are matched by their order at that place. The first is still A, the second goes from
  // B to C, and the third is new, so B is reported again although its text was already on screen.
  gui.labels = {"A", "C", "B"};
  world.Step();
  EXPECT_EQ(lines, (std::vector<std::string>{"screen: GUI Label: \"C\"", "screen: GUI Label: \"B\""}));
  lines.clear();
  world.Step();
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace engine
