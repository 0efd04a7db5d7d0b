// The showcase: stepping through the models moves the camera's target and the label, and the
// buttons reach the current model's helpers.
#include "tasks/presentation/model_showcase.h"

#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/runtime/log.h"
#include "tasks/cameras/orbit_camera_linecast.h"
#include "tasks/presentation/blend_shape_blinker.h"
#include "tasks/presentation/presentation_names.h"
#include "tests/tasks/presentation/showcase_fixture.h"

namespace tasks {
namespace {

using ModelShowcaseTest = testing::ShowcaseTest;

// Three clicks go once round the three models and end on the corgi, where the showcase began. The
// switcher, the camera target and the label are checked after each click, so one that lags behind
// the others is caught at that model.
TEST_F(ModelShowcaseTest, NextModelWrapsAndPointsTheCameraAndTheLabelAtTheModel) {
  ModelShowcase& showcase = Showcase();
  const OrbitCameraLinecast& orbit =
      *Named(ShowcaseCameraObjectName).GetComponentInChildren<OrbitCameraLinecast>();
  EXPECT_EQ(showcase.switcher, engine::Ref<AnimationSwitcher>(Switcher("Corgi")));
  for (const char* expected : {"Beagle", "Husky", "Corgi"}) {
    Click(scenes::NextModelButtonName);
    EXPECT_EQ(showcase.switcher, engine::Ref<AnimationSwitcher>(Switcher(expected)));
    EXPECT_EQ(orbit.target, engine::Ref<engine::Transform>(Named(expected).transform()));
    EXPECT_EQ(Named("ModelLabel").GetComponent<engine::Text>()->text, expected);
  }
}

// The corgi is current at the start, so moving to the beagle first leaves a model whose helpers
// must stay untouched. Its speed level and blinker are the proof that the buttons follow the
// current model.
TEST_F(ModelShowcaseTest, TheButtonsReachTheCurrentModelOnly) {
  Click(scenes::NextModelButtonName);  // the beagle
  Click(scenes::SpeedButtonName);
  Click(scenes::MaterialButtonName);
  Click(scenes::ShapeButtonName);
  EXPECT_EQ(Switcher("Beagle").speedLevel, 1);
  EXPECT_EQ(Switcher("Corgi").speedLevel, 0);
  const engine::GameObject& beagle = Named("Beagle");
  EXPECT_EQ(beagle.GetComponentInChildren<engine::Renderer>()->sharedMaterial()->name, "White");
  // No frame runs after the click, so the new ramp cannot have ended yet and the blinker must
  // still be unfinished.
  EXPECT_FALSE(beagle.GetComponentInChildren<BlendShapeBlinker>()->finished);
  EXPECT_TRUE(Named("Corgi").GetComponentInChildren<BlendShapeBlinker>()->finished);
  // A mode button goes through the same current model: it writes the idle message to the log and
  // leaves its own name on the beagle's switcher.
  Click(SwitcherButtonName0);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, ShowcaseIdleMessage));
  EXPECT_EQ(Switcher("Beagle").currentButtonName, SwitcherButtonName0);
}

}  // namespace
}  // namespace tasks
