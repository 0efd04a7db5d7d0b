// The character controller among a few colliders, and a looped route with a progress tracker on
// the walker: shapes, scales, slopes, steps and motions are drawn (NaN, infinite, huge and
// negative among them), then the controller moves for a number of frames while the tracker
// follows it in either style, also on a route too short to follow. A move from a finite place by
// a finite motion with a finite capsule ends finite, and the route's samples of a finite distance
// are finite.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/runtime/exceptions.h"
#include "platform/testing/headless_world.h"
#include "stock/route/looped_waypoint_route.h"
#include "stock/route/route_progress_tracker.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using engine::Vector3;

float Number(FuzzedDataProvider& in, float low, float high) {
  switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0: return in.ConsumeFloatingPoint<float>();
    case 1: return std::nanf("");
    case 2: return INFINITY;
    default: return in.ConsumeFloatingPointInRange(low, high);
  }
}

Vector3 Point(FuzzedDataProvider& in, float range) {
  return {Number(in, -range, range), Number(in, -range, range), Number(in, -range, range)};
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void AddCollider(engine::testing::HeadlessWorld& world, FuzzedDataProvider& in) {
  engine::GameObject& o = world.Create("Collider");
  o.transform().set_position(Point(in, 10.0f));
  o.transform().set_eulerAngles(Point(in, 180.0f));
  if (in.ConsumeIntegralInRange(0, 3) == 0) o.transform().set_localScale(Point(in, 4.0f));
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: o.AddComponent<engine::BoxCollider>().size = Point(in, 20.0f); break;
    case 1: o.AddComponent<engine::SphereCollider>().radius = Number(in, -1.0f, 5.0f); break;
    default: {
      auto& capsule = o.AddComponent<engine::CapsuleCollider>();
      capsule.radius = Number(in, -1.0f, 3.0f);
      capsule.height = Number(in, -1.0f, 6.0f);
    }
  }
}

stock::LoopedWaypointRoute& AddRoute(engine::testing::HeadlessWorld& world, FuzzedDataProvider& in) {
  engine::GameObject& root = world.Create("Route");
  std::vector<engine::Ref<engine::Transform>> items;
  for (int i = in.ConsumeIntegralInRange(0, 6); i > 0; --i) {
    engine::GameObject& w = world.Create("Waypoint", &root);
    w.transform().set_position({in.ConsumeFloatingPointInRange(-20.0f, 20.0f),
                                in.ConsumeFloatingPointInRange(-5.0f, 5.0f),
                                in.ConsumeFloatingPointInRange(-20.0f, 20.0f)});
    items.emplace_back(w.transform());
  }
  auto& route = root.AddComponent<stock::LoopedWaypointRoute>();
  route.smoothRoute = in.ConsumeBool();
  route.waypointList.items = engine::Array<engine::Ref<engine::Transform>>(std::move(items));
  route.Prepare();
  return route;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  static engine::LogCapture quiet;  // the refused moves' warnings
  engine::testing::HeadlessWorld world;
  for (int i = in.ConsumeIntegralInRange(0, 5); i > 0; --i) AddCollider(world, in);
  stock::LoopedWaypointRoute& route = AddRoute(world, in);

  engine::GameObject& walker = world.Create("Walker");
  walker.transform().set_position(Point(in, 5.0f));
  if (in.ConsumeIntegralInRange(0, 3) == 0) walker.transform().set_localScale(Point(in, 3.0f));
  auto& controller = walker.AddComponent<engine::CharacterController>();
  controller.radius = Number(in, -1.0f, 3.0f);
  controller.height = Number(in, -1.0f, 6.0f);
  controller.center = Point(in, 2.0f);
  controller.slopeLimit = Number(in, -90.0f, 180.0f);
  controller.stepOffset = Number(in, -1.0f, 2.0f);
  auto& tracker = walker.AddComponent<stock::RouteProgressTracker>();
  // A route of fewer than two waypoints fails each update with an error, never the process.
  tracker.route = route;
  if (in.ConsumeBool()) tracker.progressStyle = stock::ProgressStyle::PointToPoint;

  for (int frame = 0; frame < 40 && in.remaining_bytes() > 0; ++frame) {
    const Vector3 motion = Point(in, 3.0f);
    const Vector3 before = walker.transform().position();
    const bool finite = Finite(before) && Finite(motion) && Finite(controller.ShapeAt(before).center) &&
                        std::isfinite(controller.ShapeAt(before).radius) &&
                        std::isfinite(controller.stepOffset);
    if (in.ConsumeBool())
      (void)controller.Move(motion);
    else
      (void)controller.SimpleMove(motion);
    if (finite && std::abs(motion.x) < 1e6f && std::abs(motion.y) < 1e6f && std::abs(motion.z) < 1e6f)
      FUZZ_CHECK(Finite(walker.transform().position()));
    world.Step();
    if (route.waypointList.items.Length() >= 2) {
      const float distance = Number(in, -1000.0f, 1000.0f);
      try {
        const stock::RoutePoint p = route.SampleRoute(distance);
        if (std::isfinite(distance) && route.Length() < 1e30f) FUZZ_CHECK(Finite(p.position));
      } catch (const engine::MissingReferenceError&) {
      }
    }
  }
  quiet.Clear();
  return 0;
}
