// Two cars lap a square route, each steering at its own tracker's target; the NextCar button
// switches which of them drives. Around them: a spinning flag, a marker above the smooth car, a
// start banner that goes after a moment, a "get ready" sign that destroys itself, the hint for
// touch screens (this is a mobile game), the frame rate, and exhaust smoke at the start line that
// winds down and goes once its last particles are dead.
#include <string>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/log.h"
#include "scenes/stock/utilities/demo_kit.h"
#include "scenes/stock/utilities/route_demo_driver.h"
#include "scenes/stock/utilities/stock_utility_scenes.h"
#include "stock/route/looped_waypoint_route.h"
#include "stock/route/route_progress_tracker.h"
#include "stock/utilities/activator_menu.h"
#include "stock/utilities/auto_mover.h"
#include "stock/utilities/delayed_action_list.h"
#include "stock/utilities/frames_per_second_label.h"
#include "stock/utilities/platform_content_switch.h"
#include "stock/utilities/timed_particle_destroyer.h"
#include "stock/utilities/timed_self_destruct.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using namespace utility_demo;

constexpr float kHalfSide = 10.0f;  // the route is a square of side 20 around the origin
// The waypoint car moves its target on only this near a corner: it turns there, close enough
// not to cut the corner off (farther, it cuts inside its progress point and never passes it).
constexpr float kCornerReach = 1.0f;

// Logs "<object>: <text>" whenever its text mesh shows another text, as a player would see the
// label change.
class LabelReporter final : public engine::Script {
 public:
  ENGINE_COMPONENT(LabelReporter)

  std::string shown;

  void Update() override {
    const std::string& now = GetComponent<engine::TextMesh>()->text;
    if (now == shown) return;
    shown = now;
    engine::Debug::Log(name() + ": " + shown);
  }
};

stock::LoopedWaypointRoute& SquareRoute(std::string name, bool smooth) {
  GameObject& root = Node(std::move(name));
  const Vector3 corners[4] = {{-kHalfSide, 0, -kHalfSide},
                              {kHalfSide, 0, -kHalfSide},
                              {kHalfSide, 0, kHalfSide},
                              {-kHalfSide, 0, kHalfSide}};
  std::vector<Ref<engine::Transform>> items;
  for (int i = 0; i < 4; ++i) {
    GameObject& waypoint = Node("Waypoint" + std::to_string(i), &root, corners[i]);
    waypoint.transform().set_eulerAngles(Vector3(0, 90.0f * static_cast<float>(i + 1), 0));
    items.emplace_back(waypoint.transform());
  }
  auto& route = root.AddComponent<stock::LoopedWaypointRoute>();
  route.smoothRoute = smooth;
  route.waypointList.items = engine::Array<Ref<engine::Transform>>(std::move(items));
  return route;
}

GameObject& Car(std::string name, stock::LoopedWaypointRoute& route, stock::ProgressStyle style,
                const Color& color) {
  GameObject& car = Box(std::move(name), Vector3(-kHalfSide, 0.5f, -kHalfSide), Vector3(1, 1, 2), color);
  car.transform().set_eulerAngles(Vector3(0, 90, 0));
  auto& tracker = car.AddComponent<stock::RouteProgressTracker>();
  tracker.route = route;
  tracker.progressStyle = style;
  car.AddComponent<RouteDemoDriver>().tracker = tracker;
  return car;
}

}  // namespace

void BuildRouteTrackerDemoScene() {
  MainCamera(Vector3(0, 30, -25)).transform().set_eulerAngles(Vector3(50, 0, 0));
  stock::LoopedWaypointRoute& smoothRoute = SquareRoute("Smooth route", true);
  stock::LoopedWaypointRoute& straightRoute = SquareRoute("Straight route", false);
  GameObject& smoothCar = Car("Smooth car", smoothRoute, stock::ProgressStyle::SmoothAlongRoute, Color::cyan);
  GameObject& waypointCar =
      Car("Waypoint car", straightRoute, stock::ProgressStyle::PointToPoint, Color::yellow);
  waypointCar.GetComponent<stock::RouteProgressTracker>()->pointToPointThreshold = kCornerReach;
  waypointCar.SetActive(false);

  auto& flag =
      Box("Flag", Vector3(0, 1, 0), Vector3(0.2f, 2, 1), Color::red).AddComponent<stock::AutoMover>();
  flag.rotateDegreesPerSecond = {Vector3(0, 45, 0), engine::Space::World};
  auto& marker = Box("Marker", Vector3::zero, Vector3(0.5f, 0.5f, 0.5f), Color::white)
                     .AddComponent<stock::OffsetFollower>();
  marker.target = smoothCar.transform();
  marker.offset = Vector3(0, 3, 0);

  GameObject& carLabel = Node("Car label", nullptr, Vector3(0, 4, 0));
  auto& menu = Node("Car menu").AddComponent<stock::ActivatorMenu>();
  menu.label = carLabel.AddComponent<engine::TextMesh>();
  carLabel.AddComponent<LabelReporter>();
  menu.objects = engine::Array<Ref<GameObject>>{smoothCar, waypointCar};

  GameObject& canvas = Canvas();
  Button(canvas, "NextCar").onClick.AddPersistentCall(menu, "ShowNext");
  Label(canvas, "Fps").gameObject().AddComponent<stock::FramesPerSecondLabel>();
  GameObject& banner = Label(canvas, "Start banner", "Watch the cars lap the square").gameObject();
  auto& timeline = Node("Timeline").AddComponent<stock::DelayedActionList>();
  timeline.actions.entries =
      engine::Array<stock::DelayedAction>{{banner, stock::DelayedActionKind::Deactivate, 1.5f}};

  GameObject& ready = Node("Get ready sign");
  Node("Get ready text", &ready).AddComponent<engine::TextMesh>().text = "Get ready";
  auto& fuse = ready.AddComponent<stock::TimedSelfDestruct>();
  fuse.lifetime = 2.0f;
  fuse.detachChildren = true;  // the text stays where it was

  GameObject& smoke = Node("Start smoke", nullptr, Vector3(-kHalfSide, 0.5f, -kHalfSide - 2.0f));
  for (float lifetime : {0.5f, 1.0f}) {
    auto& puff = Node("Puff", &smoke).AddComponent<engine::ParticleSystem>();
    puff.main.startLifetime = lifetime;
    puff.Emit(20);
  }
  auto& smokeTimer = smoke.AddComponent<stock::TimedParticleDestroyer>();
  smokeTimer.minDuration = 0.8f;
  smokeTimer.maxDuration = 1.2f;

  GameObject& hints = Node("Hints");
  auto& keyHint = Label(canvas, "Keyboard hint", "Press N for the next car");
  auto& touchHint = Label(canvas, "Touch hint", "Tap NextCar for the next car");
  auto& desktop = hints.AddComponent<stock::PlatformContentSwitch>();
  desktop.platform = stock::ContentPlatform::Standalone;
  desktop.content = engine::Array<Ref<GameObject>>{keyHint.gameObject()};
  auto& mobile = Node("Mobile hints").AddComponent<stock::PlatformContentSwitch>();
  mobile.platform = stock::ContentPlatform::Mobile;
  mobile.content = engine::Array<Ref<GameObject>>{touchHint.gameObject()};

  LogBuilt(RouteTrackerDemoSceneName);
}

}  // namespace scenes
