// The utility scripts on the frame loop: the orbit cameras, activation, the movers and the
// legacy-emitter scripts.
#include <gtest/gtest.h>

#include "effects/examples/activation_scripts.h"
#include "effects/examples/emitter_scripts.h"
#include "effects/examples/movers.h"
#include "effects/examples/orbit_cameras.h"
#include "effects/examples/script_names.h"
#include "effects/examples/script_runtime.h"
#include "platform/input/input_feed.h"
#include "platform/loop/time.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/particles/particle_emitter.h"
#include "platform/testing/headless_world.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Runs the orbit cameras, activation scripts, movers and emitter scripts frame by frame in a
// headless world and checks the transforms, active flags and emitter values they leave behind. In
// the world tests, scripts are added and their fields set inside the callback given to Build, and
// only then does Step or RunUntil let frames pass. Input is fed before the step that should read
// it. The first two tests call plain functions and need no world.
TEST(ClampAngle, WrapsOnceAndClamps) {
  struct Case {
    float angle, expected;
  };
  // 400 and -380 come back by one full turn to 40 and -20, both already inside the range; 100 and
  // -30 need no turn and are clamped to the bounds 80 and -20; 45 passes through unchanged.
  for (const Case c : {Case{400, 40}, Case{-380, -20}, Case{100, 80}, Case{-30, -20}, Case{45, 45}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(ClampAngle(c.angle, -20, 80), c.expected);
  }
}

TEST(ScriptRuntime, RemovesEveryFragmentAndNothingForAnEmptyOne) {
  EXPECT_EQ(script_runtime::RemoveAll("FX_Fire_FX", "FX"), "_Fire_");
  // An empty fragment has to leave the text alone; it matches at each position, so a plain
  // search-and-remove loop would not end.
  EXPECT_EQ(script_runtime::RemoveAll("Fire", ""), "Fire");
  EXPECT_EQ(script_runtime::RemoveAll("aaaa", "aa"), "");
  EXPECT_EQ(script_runtime::Concat("Page ", 2, " of ", 3), "Page 2 of 3");
}

// gtest constructs the fixture anew for each test, so each body works in its own world.
class LanguageScriptsTest : public ::testing::Test {
 protected:
  engine::testing::HeadlessWorld world;
};

TEST_F(LanguageScriptsTest, OrbitKeepsItsDistanceWithinRangeFromTheSecondFrame) {
  GameObject& centre = world.Create("Centre");
  centre.transform().set_position({1, 2, 3});
  MouseOrbitScript* orbit = nullptr;
  world.Build([&] {
    orbit = &world.Create("Camera").AddComponent<MouseOrbitScript>();
    orbit->target = &centre.transform();
  });
  world.Step();
  const auto away = [&] {
    return Vector3::Distance(orbit->transform().position(), centre.transform().position());
  };
  // The first frame leaves the camera at 10, outside the range of 1.5 to 5 that is checked from
  // the second frame on.
  EXPECT_NEAR(away(), 10.0f, 1e-4f);
  // No scroll comes first, to show that the range holds without input; then a strong scroll in
  // each direction pushes against both ends.
  for (float wheel : {0.0f, -20.0f, 20.0f}) {
    engine::InputFeed::SetScroll({0, wheel});
    world.Step();
    EXPECT_LE(away(), 5.0f + 1e-4f);
    EXPECT_GE(away(), 1.5f - 1e-4f);
  }
}

TEST_F(LanguageScriptsTest, ZoomOrbitStandsStillWhileTheButtonIsHeldAndNeverPassesTheTarget) {
  world.Create(std::string(OrbitTargetName));
  MouseOrbitZoomScript* orbit = nullptr;
  world.Build([&] { orbit = &world.Create("Camera").AddComponent<MouseOrbitZoomScript>(); });
  world.Step();
  const Vector3 placed = orbit->transform().position();
  // The target is left at its default place, the origin, so the length of the camera's position is
  // its distance. The script gets no target here; the object is created under OrbitTargetName for
  // it.
  EXPECT_NEAR(placed.magnitude(), 10.0f, 1e-4f);
  engine::InputFeed::SetMouseButton(0, true);
  // Scrolling while the button is down must have no effect, so the position is compared for exact
  // equality after three frames.
  engine::InputFeed::SetScroll({0, 5});
  world.StepFrames(3);
  EXPECT_EQ(orbit->transform().position(), placed);
  engine::InputFeed::SetMouseButton(0, false);
  // One strong flick in a slow frame would carry the camera through the target.
  engine::InputFeed::SetScroll({0, 50});
  world.Step(0.5f);
  EXPECT_GE(orbit->distance, MouseOrbitZoomScript::kMinDistance);
  engine::InputFeed::SetScroll({0, -1});
  world.StepFrames(10);
  EXPECT_GT(orbit->distance, MouseOrbitZoomScript::kMinDistance) << "the zoom comes back out";
}

TEST_F(LanguageScriptsTest, DelayedActivatorWakesTheWholeTreeAfterItsDelay) {
  GameObject& lamp = world.Create("Lamp");
  GameObject& bulb = world.Create("Bulb", &lamp);
  // The child is switched off by its own flag, so waking the lamp alone would leave the bulb's
  // activeSelf false.
  bulb.SetActive(false);
  lamp.SetActive(false);
  world.Build([&] { world.Create("Timer").AddComponent<DelayedActivator>().target = lamp; });
  // The delay is left at its default; the checks at 1.9 and 2.1 bracket two seconds.
  world.RunUntil(1.9);
  EXPECT_FALSE(lamp.activeSelf());
  world.RunUntil(2.1);
  EXPECT_TRUE(lamp.activeSelf());
  EXPECT_TRUE(bulb.activeSelf());
  lamp.SetActive(false);
  world.Step();
  EXPECT_TRUE(lamp.activeSelf()) << "again on every later frame";
}

TEST_F(LanguageScriptsTest, TimedDestroyerAndEdgePlacer) {
  GameObject& camera = world.Create("Camera");
  camera.tag = std::string(PlayerTag);
  camera.AddComponent<engine::Camera>();
  GameObject& spark = world.Create("Spark");
  // The Ref tests false once its object is destroyed, so the end of the spark can be checked
  // without using the plain reference, which would dangle by then.
  const Ref<GameObject> sparkRef(spark);
  ScreenEdgePlacer* left = nullptr;
  ScreenEdgePlacer* none = nullptr;
  world.Build([&] {
    spark.AddComponent<TimedDestroyer>().lifetime = 1.0f;
    left = &world.Create("Left").AddComponent<ScreenEdgePlacer>();
    left->side = 1;
    none = &world.Create("None").AddComponent<ScreenEdgePlacer>();
    none->side = 3;
  });
  world.Step();
  const auto& view = *camera.GetComponent<engine::Camera>();
  // Side 1 lands on the screen point (0, 0) at depth 8, while side 3 leaves its object at the
  // origin.
  EXPECT_LT(Vector3::Distance(left->transform().position(), view.ScreenToWorldPoint({0, 0, 8})), 1e-3f);
  EXPECT_EQ(none->transform().position(), Vector3::zero);
  world.RunUntil(0.9);
  EXPECT_TRUE(sparkRef);
  world.RunUntil(1.1);
  EXPECT_FALSE(sparkRef);
}

TEST_F(LanguageScriptsTest, FadeStartsAfterTheDelayFadesAfterTheEmissionAndFallsSilent) {
  GameObject& smoke = world.Create("Smoke");
  auto& emitter = smoke.AddComponent<engine::ParticleEmitter>();
  emitter.minEmission = 10;
  emitter.maxEmission = 20;
  // With a delay of 1 and an emission of 2 seconds the fade starts at 3: at 2.95 the rate is still
  // the full 20, at 3.5 it lies between 0 and 20, and by 4.05 both bounds are 0.
  world.Build([&] {
    auto& fade = smoke.AddComponent<EmitterFadeControl>();
    fade.delay = 1.0f;
    fade.emitDuration = 2.0f;
  });
  world.Step();
  EXPECT_FALSE(emitter.emit);
  world.RunUntil(0.95);
  EXPECT_FALSE(emitter.emit);
  world.RunUntil(1.05);
  EXPECT_TRUE(emitter.emit);
  world.RunUntil(2.95);
  EXPECT_FLOAT_EQ(emitter.maxEmission, 20.0f);
  world.RunUntil(3.5);
  EXPECT_GT(emitter.maxEmission, 0.0f);
  EXPECT_LT(emitter.maxEmission, 20.0f);
  world.RunUntil(4.05);
  EXPECT_FLOAT_EQ(emitter.minEmission, 0.0f);
  EXPECT_FLOAT_EQ(emitter.maxEmission, 0.0f);
}

TEST_F(LanguageScriptsTest, SizeScalerScalesSizesAndVelocitiesOnce) {
  GameObject& fire = world.Create("Fire");
  auto& emitter = fire.AddComponent<engine::ParticleEmitter>();
  emitter.minSize = 1;
  emitter.maxSize = 2;
  emitter.localVelocity = {0, 1, 0};
  emitter.angularVelocity = 3;
  world.Build([&] { fire.AddComponent<EmitterSizeScaler>().scale = 2.0f; });
  // Three frames show that the scaling is not repeated: doubled in each frame, minSize would reach
  // 8 instead of 2.
  world.StepFrames(3);
  EXPECT_FLOAT_EQ(emitter.minSize, 2);
  EXPECT_FLOAT_EQ(emitter.maxSize, 4);
  EXPECT_EQ(emitter.localVelocity, Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(emitter.angularVelocity, 6);
}

TEST_F(LanguageScriptsTest, MoversAndRotators) {
  ConstantTranslator* lift = nullptr;
  FixedAxisRotator* wheel = nullptr;
  RandomDriftMover* leaf = nullptr;
  RandomRotationRepeater* tumbler = nullptr;
  world.Build([&] {
    lift = &world.Create("Lift").AddComponent<ConstantTranslator>();
    wheel = &world.Create("Wheel").AddComponent<FixedAxisRotator>();
    leaf = &world.Create("Leaf").AddComponent<RandomDriftMover>();
    // Without a starting velocity only gravity moves the leaf: -10 x 1 x 1 / 2 gives about -5
    // after one second, and the limit of -4 leaves room for the frame steps.
    leaf->velocity = {};
    leaf->gravity = -10.0f;
    tumbler = &world.Create("Tumbler").AddComponent<RandomRotationRepeater>();
  });
  world.RunUntil(1.0);
  EXPECT_NEAR(lift->transform().position().y, 1.0f, 0.02f);
  EXPECT_NEAR(engine::Quaternion::Angle(wheel->transform().rotation(), engine::Quaternion::identity), 90.0f,
              2.0f);
  EXPECT_LT(leaf->transform().position().y, -4.0f) << "falls under gravity, about g t^2 / 2";
  // A copy, taken at 1.0, to compare with the target held at 2.1, when a further interval has
  // passed.
  const engine::Quaternion first = tumbler->targetRotation;
  world.RunUntil(2.1);
  EXPECT_NE(tumbler->targetRotation, first) << "a new target every interval";
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace effects
