// Where a tap reaches a named object: through the main camera and the colliders, as a script's
// tap would, on the object's own collider where it shows, and never under an interface element
// that takes the touch first. Each label of an object is a line of its own: a tap, a drag from
// the element it names now, a press to hold, or nothing for what is only watched.
#include "platform/display/world_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/display/world_label.h"
#include "platform/input/screen.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class WorldViewTest : public ::testing::Test {
 protected:
  WorldViewTest() {
    GameObject& camera = world.Create("Camera");
    camera.tag = std::string(kMainCameraTag);
    camera.transform().set_position({0.0f, 0.0f, -10.0f});
    camera.AddComponent<Camera>();
  }

  GameObject& Box(std::string name, const Vector3& at, std::string label) {
    GameObject& box = world.Create(std::move(name));
    box.transform().set_position(at);
    box.AddComponent<BoxCollider>();
    box.AddComponent<WorldLabel>().text = std::move(label);
    return box;
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(WorldViewTest, ListsWhatATapReachesAtThePointThatReachesIt) {
  Box("Left", {-3.0f, 0.0f, 0.0f}, "left box");
  // Half hidden behind a nearer box: listed at a point of its visible half.
  Box("Back", {3.0f, 0.0f, 5.0f}, "back box");
  Box("Front", {3.5f, 0.0f, 0.0f}, "");  // unnamed: takes the tap but is not listed
  Box("Behind", {0.0f, 0.0f, -20.0f}, "behind the camera");
  world.Step();
  const std::vector<std::string> lines = ListTouchables();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 4), "tap ");
  EXPECT_THAT(lines[0], ::testing::EndsWith("   # left box"));
  EXPECT_THAT(lines[1], ::testing::EndsWith("   # back box"));
  // Each point really reaches its object.
  for (const std::string& name : {std::string("Left"), std::string("Back")}) {
    const std::optional<ScreenPoint> p = TouchPointOf(*GameObject::Find(name));
    ASSERT_TRUE(p) << name;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(
        Camera::main()->ScreenPointToRay(Vector3(static_cast<float>(p->x), static_cast<float>(p->y), 0.0f)),
        hit));
    EXPECT_EQ(hit.collider->gameObject().name, name);
  }
}

TEST_F(WorldViewTest, AnInterfaceElementOverAnObjectHidesItAndADropSpotIsADragFromTheElement) {
  GameObject& spot = Box("Spot", {0.0f, 0.0f, 0.0f}, "item to its spot");
  GameObject& canvas = world.Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& item = world.Create("Item", &canvas);
  item.AddComponent<RectTransform>().sizeDelta = {100.0f, 100.0f};
  item.AddComponent<Image>();
  spot.GetComponent<WorldLabel>()->dragFrom = item;

  item.transform().set_position({512.0f, 384.0f, 0.0f});  // over the spot
  world.Step();
  EXPECT_FALSE(TouchPointOf(spot));
  EXPECT_TRUE(ListTouchables().empty());

  item.transform().set_position({100.0f, 80.0f, 0.0f});
  world.Step();
  EXPECT_THAT(ListTouchables(), ElementsAre("drag 100 80 512 384 1   # item to its spot"));
}

TEST_F(WorldViewTest, ThePointIsOnTheObjectsOwnColliderWhereItShows) {
  // A wide body whose middle is covered, from the camera, by a part of its own.
  GameObject& body = world.Create("Body");
  body.AddComponent<BoxCollider>().size = {4.0f, 1.0f, 1.0f};
  body.AddComponent<WorldLabel>().text = "body";
  GameObject& part = world.Create("Part", &body);
  part.transform().set_localPosition({0.0f, 0.0f, -1.0f});
  part.AddComponent<BoxCollider>();
  world.Step();
  const std::optional<ScreenPoint> p = TouchPointOf(body);
  ASSERT_TRUE(p);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(
      Camera::main()->ScreenPointToRay(Vector3(static_cast<float>(p->x), static_cast<float>(p->y), 0.0f)),
      hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Body");
  // Wholly covered by its part, it is reached through the part.
  part.transform().set_localScale({5.0f, 2.0f, 1.0f});
  world.Step();
  EXPECT_TRUE(TouchPointOf(body));
}

TEST_F(WorldViewTest, EachLabelIsALineAsItsTouchSays) {
  GameObject& box = Box("Box", {0.0f, 0.0f, 0.0f}, "box");
  GameObject& canvas = world.Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& tool = world.Create("Tool", &canvas);
  tool.AddComponent<RectTransform>().sizeDelta = {60.0f, 60.0f};
  tool.AddComponent<Image>();
  tool.transform().set_position({100.0f, 80.0f, 0.0f});
  bool toolInTurn = false;
  auto& drop = box.AddComponent<WorldLabel>();
  drop.textFor = [&toolInTurn] { return toolInTurn ? std::string("tool over the box") : std::string(); };
  drop.dragFromFor = [&toolInTurn, &tool] { return toolInTurn ? Ref<GameObject>(tool) : Ref<GameObject>(); };
  auto& hold = box.AddComponent<WorldLabel>();
  hold.text = "hold on the box";
  hold.touch = WorldLabel::Touch::Hold;
  auto& watched = box.AddComponent<WorldLabel>();
  watched.text = "watched box";
  watched.touch = WorldLabel::Touch::None;
  world.Step();
  EXPECT_THAT(ListTouchables(), ElementsAre("tap 512 384   # box", "mouse 512 384 down   # hold on the box"));
  toolInTurn = true;
  EXPECT_THAT(ListTouchables(),
              ElementsAre("tap 512 384   # box", "drag 100 80 512 384 1   # tool over the box",
                          "mouse 512 384 down   # hold on the box"));
  // The screen shows every label, the watched one too, each as an item of its own.
  const WorldView view = CaptureWorld();
  ASSERT_EQ(view.items.size(), 4u);
  EXPECT_EQ(view.items[3].label, "watched box");
  EXPECT_NE(view.items[0].id, view.items[3].id);
  // A tool slid off the screen is out of reach, and so is its drop.
  tool.transform().set_position({100.0f, -300.0f, 0.0f});
  EXPECT_THAT(ListTouchables(), ElementsAre("tap 512 384   # box", "mouse 512 384 down   # hold on the box"));
}

// A watch fills the view in place and says whether it changed; what it keeps between captures
// (points on the screen, colours' names) gives the view a fresh capture gives.
TEST_F(WorldViewTest, ACaptureSaysWhetherTheViewChangedAndMatchesAFreshOne) {
  GameObject& box = Box("Crate", {1.0f, 0.0f, 0.0f}, "crate");
  WorldWatch watch;
  WorldView view;
  EXPECT_TRUE(watch.Capture(view));
  EXPECT_EQ(view, CaptureWorld());
  EXPECT_FALSE(watch.Capture(view));
  box.transform().set_position({2.0f, 1.0f, 0.0f});
  EXPECT_TRUE(watch.Capture(view));
  EXPECT_EQ(view, CaptureWorld());
  Camera::main()->fieldOfView = 40.0f;
  EXPECT_TRUE(watch.Capture(view));
  EXPECT_EQ(view, CaptureWorld());
  Camera::main()->transform().set_position({0.0f, 0.0f, -12.0f});
  EXPECT_TRUE(watch.Capture(view));
  EXPECT_EQ(view, CaptureWorld());
  box.GetComponent<WorldLabel>()->text = "big crate";
  EXPECT_TRUE(watch.Capture(view));
  EXPECT_EQ(view.items.at(0).label, "big crate");
  box.SetActive(false);
  EXPECT_TRUE(watch.Capture(view));
  EXPECT_TRUE(view.items.empty());
  EXPECT_FALSE(watch.Capture(view));
}

// After captures that found nothing new (and so compared each collider's fields only, its
// placement being where it was read), every change that moves a labelled point on the screen or
// changes what is listed is still seen: the view is the one a fresh capture gives.
struct WorldScene {
  GameObject& crate;  // a box collider of its own, and a part with a sphere collider
  GameObject& part;
  GameObject& holder;             // an empty object to move the crate by
  GameObject& far;                // off the screen, named only once it is near
  GameObject& pole;               // a capsule collider
  GameObject& walker;             // a character controller
  std::function<void()> capture;  // a capture by the watch under test
};

struct WorldChange {
  const char* name;
  void (*make)(WorldScene& scene);
};

class WorldWatchChangeTest : public WorldViewTest, public ::testing::WithParamInterface<WorldChange> {};

TEST_P(WorldWatchChangeTest, IsSeenAfterUnchangedCaptures) {
  GameObject& holder = world.Create("Holder");
  GameObject& crate = Box("Crate", {1.0f, 0.0f, 0.0f}, "crate");
  GameObject& part = world.Create("Part", &crate);
  part.transform().set_localPosition({0.0f, 2.0f, 0.0f});
  part.AddComponent<SphereCollider>();
  GameObject& far = Box("Far", {500.0f, 0.0f, 0.0f}, "");
  far.GetComponent<WorldLabel>()->textFor = [&far] {
    return far.transform().position().x < 100.0f ? std::string("far crate") : std::string();
  };
  GameObject& pole = world.Create("Pole");
  pole.transform().set_position({-2.0f, -1.0f, 0.0f});
  pole.AddComponent<CapsuleCollider>();
  pole.AddComponent<WorldLabel>().text = "pole";
  GameObject& walker = world.Create("Walker");
  walker.transform().set_position({-2.0f, 2.0f, 0.0f});
  walker.AddComponent<CharacterController>();
  walker.AddComponent<WorldLabel>().text = "walker";
  world.Step();
  WorldWatch watch;
  WorldView view;
  watch.Capture(view);
  EXPECT_FALSE(watch.Capture(view));
  WorldScene scene{crate, part, holder, far, pole, walker, [&] { watch.Capture(view); }};
  GetParam().make(scene);
  EXPECT_TRUE(watch.Capture(view));
  EXPECT_EQ(view, CaptureWorld());
}

const WorldChange kWorldChanges[] = {
    {"ColliderCentre",
     [](WorldScene& s) {
       s.crate.GetComponent<BoxCollider>()->center = {0.0f, 1.0f, 0.0f};
     }},
    {"ColliderDisabled", [](WorldScene& s) { s.crate.GetComponent<BoxCollider>()->set_enabled(false); }},
    {"ColliderEnabledAgain",
     [](WorldScene& s) {
       s.crate.GetComponent<BoxCollider>()->set_enabled(false);
       s.capture();
       s.crate.GetComponent<BoxCollider>()->set_enabled(true);
     }},
    {"PartCentre",
     [](WorldScene& s) {
       s.crate.GetComponent<BoxCollider>()->set_enabled(false);
       s.capture();
       s.part.GetComponent<SphereCollider>()->center = {1.0f, 0.0f, 0.0f};
     }},
    {"PartDeactivatedOwnPositionShows",
     [](WorldScene& s) {
       s.crate.GetComponent<BoxCollider>()->set_enabled(false);
       s.capture();
       s.part.SetActive(false);
     }},
    {"WithoutColliderMoved",
     [](WorldScene& s) {
       s.crate.GetComponent<BoxCollider>()->set_enabled(false);
       s.part.GetComponent<SphereCollider>()->set_enabled(false);
       s.capture();
       s.crate.transform().set_position({-1.0f, -1.0f, 0.0f});
     }},
    {"CapsuleCentre",
     [](WorldScene& s) {
       s.pole.GetComponent<CapsuleCollider>()->center = {0.0f, 1.0f, 0.0f};
     }},
    {"ControllerCentre",
     [](WorldScene& s) {
       s.walker.GetComponent<CharacterController>()->center = {1.0f, 0.0f, 0.0f};
     }},
    {"PartTakesOverThenMoves",
     [](WorldScene& s) {
       s.crate.GetComponent<BoxCollider>()->set_enabled(false);
       s.capture();
       s.part.transform().set_localPosition({0.0f, -2.0f, 0.0f});
     }},
    {"Reparented",
     [](WorldScene& s) {
       s.holder.transform().set_position({-3.0f, 0.0f, 0.0f});
       s.crate.transform().SetParent(&s.holder.transform(), false);
     }},
    {"ParentMoved",
     [](WorldScene& s) {
       s.crate.transform().SetParent(&s.holder.transform());
       s.capture();
       s.holder.transform().set_position({-3.0f, 0.0f, 0.0f});
     }},
    {"Deactivated", [](WorldScene& s) { s.crate.SetActive(false); }},
    {"ComesOnScreenNamed",
     [](WorldScene& s) {
       s.far.transform().set_position({-1.0f, 1.0f, 0.0f});
     }},
};

INSTANTIATE_TEST_SUITE_P(Changes, WorldWatchChangeTest, ::testing::ValuesIn(kWorldChanges),
                         [](const ::testing::TestParamInfo<WorldChange>& change) {
                           return change.param.name;
                         });

}  // namespace
}  // namespace engine
