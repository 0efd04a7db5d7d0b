#include "platform/render/render_log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/runtime/kept.h"
#include "tests/platform/render/render_fixture.h"

namespace engine {
namespace {

using testing::RenderWorld;

// The record's angles are the camera's own at each render, bit for bit, whatever turned it
// between two renders: its own turn, a parent's, a turn back to where it was, and another
// camera's render in between.
TEST(RenderLogTest, EachRecordHoldsItsCamerasAnglesAtTheRender) {
  RenderWorld fx;
  GameObject& rig = fx.world.Create("Rig");
  GameObject& eye = fx.world.Create("Eye");
  eye.transform().SetParent(&rig.transform());
  Camera& camera = eye.AddComponent<Camera>();
  camera.depth = 0;
  GameObject& other = fx.world.Create("Other");
  other.transform().set_eulerAngles(Vector3(0, 90, 0));
  Camera& second = other.AddComponent<Camera>();
  second.depth = 1;
  second.set_enabled(false);

  const std::vector<void (*)(GameObject&, GameObject&, Camera&)> turns = {
      [](GameObject&, GameObject&, Camera&) {},
      [](GameObject&, GameObject& e, Camera&) { e.transform().set_eulerAngles(Vector3(10, 20, 30)); },
      [](GameObject& r, GameObject&, Camera&) { r.transform().set_eulerAngles(Vector3(0, 45, 0)); },
      [](GameObject& r, GameObject&, Camera&) { r.transform().set_eulerAngles(Vector3(0, 0, 0)); },
      [](GameObject&, GameObject&, Camera& s) { s.set_enabled(true); },
      [](GameObject&, GameObject& e, Camera&) { e.transform().set_eulerAngles(Vector3(0, 0, 0)); },
  };
  for (std::size_t i = 0; i < turns.size(); ++i) {
    turns[i](rig, eye, second);
    RenderLog::Clear();
    fx.world.Step();
    for (const RenderRecord& r : RenderLog::Records()) {
      const Vector3 expected = r.camera->transform().eulerAngles();
      EXPECT_TRUE(BitsOf(r.eulerAngles) == BitsOf(expected)) << "turn " << i << ", camera " << r.cameraName;
    }
  }
}

}  // namespace
}  // namespace engine
