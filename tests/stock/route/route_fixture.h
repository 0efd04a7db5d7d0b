/*
 * Builds a looped route under one root object, with the waypoints as its children, and fills in
 * the smoothing switch and waypoint list before returning it. It does not prepare the route's
 * tables itself; the tests call it inside the world's Build.
 */
#pragma once
// A square route of four waypoints 10 units apart, corner `origin` first, then along +x, +z, -x.

#include <vector>

#include "platform/object/game_object.h"
#include "platform/testing/headless_world.h"
#include "stock/route/looped_waypoint_route.h"

namespace stock::testing {

inline LoopedWaypointRoute& MakeSquareRoute(engine::testing::HeadlessWorld& world, bool smooth,
                                            const engine::Vector3& origin = engine::Vector3::zero) {
  engine::GameObject& root = world.Create("Route");
  const engine::Vector3 corners[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  std::vector<engine::Ref<engine::Transform>> items;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& w = world.Create("Waypoint" + std::to_string(i), &root);
    w.transform().set_position(origin + corners[i]);
    // Each waypoint has its own heading, 90 degrees times its index, so a rotation copied from one
    // shows which it was: 270 means waypoint 3.
    w.transform().set_eulerAngles(engine::Vector3(0, 90.0f * static_cast<float>(i), 0));
    items.emplace_back(w.transform());
  }
  auto& route = root.AddComponent<LoopedWaypointRoute>();
  route.smoothRoute = smooth;
  route.waypointList.items = engine::Array<engine::Ref<engine::Transform>>(std::move(items));
  return route;
}

}  // namespace stock::testing
