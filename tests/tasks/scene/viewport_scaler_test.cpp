// The viewport scaler: a box stretched to the view of a 60-degree, 4:3 camera.
#include "tasks/scene/viewport_scaler.h"

#include <gtest/gtest.h>

#include "platform/input/screen.h"
#include "platform/object/transform.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/testing/headless_world.h"
#include "tasks/scene/child_transform_helper.h"

namespace tasks {
namespace {

TEST(ViewportScalerTest, FillsTheViewAtTheDistanceLessHalfTheDepthMirroredOnXAndY) {
  engine::testing::HeadlessWorld world;
  engine::Screen::SetResolution(1024, 768);
  auto& camera = world.Create("Main Camera");
  camera.tag = std::string(engine::kMainCameraTag);
  camera.AddComponent<engine::Camera>().fieldOfView = 60.0f;
  auto& box = world.Create("Backdrop");
  auto& scaler = box.AddComponent<ViewportScaler>();
  world.Step();
  EXPECT_FLOAT_EQ(scaler.distance, 8.0f);
  const engine::Vector3 scale = box.transform().localScale();
  // The distance falls from 10 to 8, by half of the depth of 4. The view height there is 2 * 8 *
  // tan(30 degrees) = 9.2376, and the width is that times 1024 / 768 = 12.317; both are negated.
  EXPECT_NEAR(scale.x, -12.317f, 1e-3f);
  EXPECT_NEAR(scale.y, -9.2376f, 1e-3f);
  EXPECT_EQ(scale.z, 4.0f);
  scaler.FitToView();  // a second fit moves the distance on again
  // Each call takes off another 2, so FitToView is not idempotent and repeated fits shrink the
  // box.
  EXPECT_FLOAT_EQ(scaler.distance, 6.0f);
}

TEST(ViewportScalerTest, WithoutAMainCameraTheFitEndsWithAnError) {
  engine::testing::HeadlessWorld world;
  auto& box = world.Create("Backdrop");
  box.AddComponent<ViewportScaler>();
  world.Step();
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "MissingReferenceError"), 1u);
  // The error comes before any scaling, so the box keeps its unit scale.
  EXPECT_EQ(box.transform().localScale(), engine::Vector3::one);
}

TEST(ChildTransformHelperTest, VisitsTheDirectChildrenAndChangesNothing) {
  engine::testing::HeadlessWorld world;
  auto& parent = world.Create("Parent");
  world.Create("A", &parent).transform().set_localPosition({1, 2, 3});
  // C is the second direct child and B sits below C, so B is a grandchild and the expected count
  // stays at 2.
  world.Create("B", &world.Create("C", &parent));
  const auto& helper = parent.AddComponent<ChildTransformHelper>();
  world.Step();
  EXPECT_EQ(helper.VisitChildren(), 2);
  EXPECT_EQ(parent.transform().GetChild(0).localPosition(), engine::Vector3(1, 2, 3));
}

}  // namespace
}  // namespace tasks
