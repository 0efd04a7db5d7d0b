// The first-person helpers: the pitch clamp, the cursor lock, the head-bob cycle and the
// landing dip's exact peak and end, the field-of-view pulse's checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input/cursor.h"
#include "platform/input/input_feed.h"
#include "platform/math/mathf.h"
#include "platform/runtime/exceptions.h"
#include "stock/first_person/cursor_look_rotation.h"
#include "stock/first_person/curve_head_bob.h"
#include "stock/first_person/field_of_view_pulse.h"
#include "stock/first_person/landing_dip.h"
#include "stock/virtual_input/input_names.h"
#include "tests/stock/first_person/walker_rig.h"

namespace stock {
namespace {

using engine::Cursor;
using engine::CursorLockMode;
using engine::Vector3;

// Tests the parts a first-person walker is built from: looking around, cursor locking, head bob,
// the landing dip and the field-of-view pulse. Look and bob are called straight from the tests,
// after their axes, keys or frame time have been set through the hub, the input feed or a world
// step. The dip and the pulse run as coroutines and need a script to host them, which is what
// DipProbe provides. Several expectations are exact, since an offset left slightly off zero would
// stay on the camera.
class FirstPersonHelpersTest : public testing::WalkerRig {};

// A script that runs one landing dip and records the offset at every fixed step.
class DipProbe final : public engine::Script {
 public:
  ENGINE_COMPONENT(DipProbe)
  void Start() override { StartCoroutine(dip.DipRoutine()); }
  // Sampled at fixed steps, so the peak is seen only if the offset stands at the full amount
  // during one of them.
  void FixedUpdate() override { offsets.push_back(dip.GetOffset()); }
  LandingDip dip;
  std::vector<float> offsets;
};

TEST_F(FirstPersonHelpersTest, PitchStopsAtNinetyDegreesAndYawIsNeverLimited) {
  engine::GameObject& body = world.Create("Body");
  engine::Camera& camera = EyeCamera(body);
  CursorLookRotation look;
  look.Capture(body.transform(), camera.transform());
  VirtualInputHub::SetAxisValue(MouseYAxisName, 10.0f);  // 20 degrees up a step
  VirtualInputHub::SetAxisValue(MouseXAxisName, 50.0f);  // 100 degrees right a step
  // Eight steps ask for 160 degrees up and stop at 90, which reads as 270 because looking up is a
  // negative pitch.
  for (int i = 0; i < 8; ++i) look.ApplyLook(body.transform(), camera.transform());
  EXPECT_NEAR(camera.transform().localEulerAngles().x, 270.0f, 1e-3f);  // looking straight up
  EXPECT_NEAR(body.transform().localEulerAngles().y, 80.0f, 1e-2f);     // 800 degrees: 2 turns and 80
  VirtualInputHub::SetAxisValue(MouseYAxisName, -10.0f);
  // The 70 degrees beyond the limit were not stored; if they had been, this step would leave the
  // camera still looking straight up.
  look.ApplyLook(body.transform(), camera.transform());
  EXPECT_NEAR(camera.transform().localEulerAngles().x, 290.0f, 1e-2f);  // 20 back down at once
}

TEST_F(FirstPersonHelpersTest, ClampPitchTable) {
  CursorLookRotation look;
  for (const auto& [pitch, clamped] :
       {std::pair{45.0f, 45.0f}, {-45.0f, -45.0f}, {120.0f, 90.0f}, {-170.0f, -90.0f}}) {
    const engine::Quaternion q = look.ClampPitch(engine::Quaternion::Euler(pitch, 0, 0));
    // For a turn about x alone, x / w is the tangent of half the angle, so twice the arctangent
    // gives back the signed pitch.
    EXPECT_NEAR(2.0f * std::atan(q.x / q.w) * engine::Mathf::Rad2Deg, clamped, 1e-3f) << pitch;
  }
}

TEST_F(FirstPersonHelpersTest, EscapeReleaseUnlocksAndTheNextClickLocks) {
  CursorLookRotation look;
  look.PollCursorKeys();
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible);
  engine::InputFeed::SetKey(engine::KeyCode::Escape, true);
  // Press and release each get a frame, and the poll comes after the release, which is the event
  // that frees the cursor.
  world.Step();
  engine::InputFeed::SetKey(engine::KeyCode::Escape, false);
  world.Step();
  look.PollCursorKeys();
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible);
  world.Step();
  look.PollCursorKeys();
  EXPECT_TRUE(Cursor::visible);  // stays until a click
  engine::InputFeed::SetMouseButton(0, true);
  world.Step();
  engine::InputFeed::SetMouseButton(0, false);
  world.Step();
  look.PollCursorKeys();
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible);
  // Turning the lock off frees the cursor at once, with no key and no poll.
  look.SetCursorLock(false);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible);
}

TEST_F(FirstPersonHelpersTest, HeadBobAdvancesByDistanceOverIntervalAndWraps) {
  engine::GameObject& body = world.Create("Body");
  engine::Camera& camera = EyeCamera(body, {0.1f, 0.8f, 0.2f});
  CurveHeadBob bob;
  bob.Prepare(camera, 5.0f);
  EXPECT_EQ(bob.cycleLength, 2.0f);
  // Sets the frame time the bob advances by: speed 5 x 0.1 s over an interval of 5 is 0.1 of
  // cycle.
  world.Step(0.1f);
  const Vector3 first = bob.BobOffset(5.0f);
  EXPECT_EQ(first, Vector3(0.1f, 0.8f, 0.0f));  // the curve at 0; z is 0 while bobbing
  EXPECT_FLOAT_EQ(bob.cycleX, 0.1f);
  // 1.95 + 0.1 = 2.05 passes the cycle length of 2 and carries the remaining 0.05 over.
  bob.cycleX = bob.cycleY = 1.95f;
  static_cast<void>(bob.BobOffset(5.0f));
  EXPECT_NEAR(bob.cycleX, 0.05f, 1e-5f);
  EXPECT_NEAR(bob.cycleY, 0.05f, 1e-5f);
  bob.cycleX = bob.cycleY = 0.5f;
  // Speed 0 adds no distance, so this samples the curve at 0.5, its top, where the offset is the
  // full 0.33.
  const Vector3 peak = bob.BobOffset(0.0f);
  EXPECT_FLOAT_EQ(peak.x, 0.1f + 0.33f);
  EXPECT_FLOAT_EQ(peak.y, 0.8f + 0.33f);
  // The vertical cycle now advances 0.2 for each 0.1 of the horizontal one.
  bob.verticalToHorizontalRatio = 2.0f;
  bob.cycleX = bob.cycleY = 0.0f;
  static_cast<void>(bob.BobOffset(5.0f));
  EXPECT_FLOAT_EQ(bob.cycleY, 2.0f * bob.cycleX);
}

TEST_F(FirstPersonHelpersTest, LandingDipPeaksAtItsAmountAndEndsAtExactlyZero) {
  auto& probe = world.Create("Probe").AddComponent<DipProbe>();
  probe.dip.duration = 0.2f;
  probe.dip.amount = 0.1f;
  Seconds(1.0f);
  // Also guards the reads of offsets[5] and back() below.
  ASSERT_GT(probe.offsets.size(), 20u);
  EXPECT_EQ(*std::max_element(probe.offsets.begin(), probe.offsets.end()), 0.1f);
  EXPECT_GT(probe.offsets[5], 0.0f);
  EXPECT_EQ(probe.offsets.back(), 0.0f);
  EXPECT_EQ(world.engine().runningCoroutines(), 0u);
}

TEST_F(FirstPersonHelpersTest, FieldOfViewPulseChecksItsCameraAndCurve) {
  engine::GameObject& body = world.Create("Body");
  engine::Camera& camera = EyeCamera(body);
  FieldOfViewPulse pulse;
  EXPECT_THROW(pulse.Prepare({}), engine::ArgumentNullError);
  // The camera is valid this time; what is refused is the curve that has not been set.
  EXPECT_THROW(pulse.Prepare(engine::Ref<engine::Camera>(&camera)), engine::InvalidOperationError);
  pulse.increaseCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  pulse.Prepare(engine::Ref<engine::Camera>(&camera));
  EXPECT_EQ(pulse.originalFov, 60.0f);
  // DipProbe serves only as a host here. No frame runs, so its own dip has not started and does
  // not add to the count.
  auto& runner = body.AddComponent<DipProbe>();
  runner.StartCoroutine(pulse.LowerFov());  // at rest: ends at once
  EXPECT_EQ(world.engine().runningCoroutines(), 0u);
  EXPECT_EQ(camera.fieldOfView, 60.0f);
}

}  // namespace
}  // namespace stock
