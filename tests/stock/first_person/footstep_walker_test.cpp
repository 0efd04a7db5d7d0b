// The footstep walker on a plane and a ramp: speed under a hub axis, the slope rule, jumps and
// landings (sounds, the dip), footstep clips, and crates it walks into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_log.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "stock/first_person/footstep_walker_controller.h"
#include "stock/virtual_input/input_names.h"
#include "tests/stock/first_person/walker_rig.h"

namespace stock {
namespace {

using engine::AudioLog;
using engine::AudioLogKind;
using engine::Vector3;

// Drives the walker through the virtual input hub and judges it by what can be read from outside:
// its position, the controller's velocity, the camera's local height and the audio log. Walker
// builds the character, eye camera and named clips, then the inherited Steps and Seconds advance
// the world at 50 frames a second. Input set on the hub stays until it is changed, so a test holds
// an axis by setting it once. The camera pointer is null until Walker is called and then follows
// the latest walker made.
class FootstepWalkerTest : public testing::WalkerRig {
 protected:
  FootstepWalkerController& Walker(const Vector3& at, int clips = 2) {
    engine::GameObject& body = world.Create("Walker");
    body.transform().set_position(at);
    body.AddComponent<engine::CharacterController>();
    QuietSource(body);
    camera = &EyeCamera(body);
    auto& walker = body.AddComponent<FootstepWalkerController>();
    walker.fovPulse.increaseCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The numbered names let a test tell from the log which footstep was played; with clips at 0
    // the list stays empty.
    for (int i = 0; i < clips; ++i)
      walker.footstepSounds.push_back(engine::AudioClip::Create("Step" + std::to_string(i), 0.2f));
    walker.jumpSound = engine::AudioClip::Create("JumpSound", 0.3f);
    walker.landSound = engine::AudioClip::Create("LandSound", 0.3f);
    return walker;
  }
  // Returns names in the order they were logged. The log is static and is not cleared here, so a
  // test that compares whole lists clears it first.
  static std::vector<std::string> Played(AudioLogKind kind) {
    std::vector<std::string> clips;
    for (const auto& entry : AudioLog::Entries())
      if (entry.kind == kind) clips.push_back(entry.clipName);
    return clips;
  }
  // Leaves out y, so falling or climbing does not count as speed; on a slope this is only the part
  // of the motion across the ground.
  [[nodiscard]] static float HorizontalSpeed(const FootstepWalkerController& walker) {
    const Vector3 v = walker.controller->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
  }

  engine::Camera* camera = nullptr;
};

TEST_F(FootstepWalkerTest, HalfDeflectionWalksAtTheFullSpeed) {
  Ground();
  FootstepWalkerController& walker = Walker({0, 1.05f, 0});
  Seconds(0.2f);
  EXPECT_TRUE(walker.controller->isGrounded());
  VirtualInputHub::SetAxisValue(VerticalAxisName, 0.5f);
  Seconds(1.0f);
  // The axis gives a direction here and not a share of the speed: 0.5 still yields 5 units a
  // second.
  EXPECT_NEAR(HorizontalSpeed(walker), 5.0f, 1e-3f);
  // One second at 5 units a second covers 5 units; the tolerance allows for about one frame of
  // travel, 5 / 50 = 0.1.
  EXPECT_NEAR(walker.transform().position().z, 5.0f, 0.11f);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error) + world.log().Count(engine::LogLevel::Warning), 0u);
}

TEST_F(FootstepWalkerTest, ClimbsAThirtyDegreeRampAtCosThirtyOfItsSpeed) {
  Ground();
  Box("Ramp", {0, 0, 20}, {10, 1, 30}, {-30, 0, 0});  // rises toward +z
  // The ramp's upper face is 0.5 / cos 30, about 0.58, high at z 20, so the walker drops onto it
  // and has half a second to settle.
  FootstepWalkerController& walker = Walker({0, 2.5f, 20});
  Seconds(0.5f);
  ASSERT_TRUE(walker.controller->isGrounded());
  const float startHeight = walker.transform().position().y;
  VirtualInputHub::SetAxisValue(VerticalAxisName, 1.0f);
  Seconds(1.0f);
  // The speed of 5 runs along the slope, so its horizontal part is 5 * cos 30 = 4.33. Over one
  // second that gives a rise of 4.33 * tan 30 = 2.5, which the next check expects.
  EXPECT_NEAR(HorizontalSpeed(walker), 5.0f * std::cos(30.0f * engine::Mathf::Deg2Rad), 1e-2f);
  EXPECT_NEAR(walker.transform().position().y - startHeight, 4.33f * std::tan(30.0f * engine::Mathf::Deg2Rad),
              0.1f);
}

TEST_F(FootstepWalkerTest, JumpsAndLandsWithItsSoundsAndTheDip) {
  Ground();
  FootstepWalkerController& walker = Walker({0, 1.05f, 0});
  Seconds(0.5f);
  const float eye = walker.originalCameraPosition.y;
  // Cleared after settling, so that the lists below start with the jump.
  AudioLog::Clear();
  // Pressed and released with no frame between: even so short a tap has to give a jump.
  VirtualInputHub::PressButton(JumpName);
  VirtualInputHub::ReleaseButton(JumpName);
  Steps(3);
  EXPECT_TRUE(walker.jumping);
  EXPECT_EQ(Played(AudioLogKind::Play), std::vector<std::string>{"JumpSound"});
  float lowest = eye;
  while (!walker.controller->isGrounded() && world.engine().time().time < 10) Steps(1);
  // The wait above ends at the landing or at ten seconds of world time, so a walker that never
  // lands fails the checks instead of hanging the test. These 40 frames, 0.8 seconds, have to hold
  // the whole dip and the return.
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    lowest = std::min(lowest, camera->transform().localPosition().y);
  }
  EXPECT_EQ(Played(AudioLogKind::Play), (std::vector<std::string>{"JumpSound", "LandSound"}));
  EXPECT_FALSE(walker.jumping);
  EXPECT_EQ(lowest, eye - walker.landingDip.amount);      // the deepest point is the whole amount
  EXPECT_EQ(camera->transform().localPosition().y, eye);  // and back to exactly its height
}

TEST_F(FootstepWalkerTest, AJumpPressedInTheAirIsMadeOnLanding) {
  Ground();
  Walker({0, 1.05f, 0});
  Seconds(0.5f);
  AudioLog::Clear();
  VirtualInputHub::PressButton(JumpName);
  VirtualInputHub::ReleaseButton(JumpName);
  Seconds(0.3f);
  // Fifteen frames into the flight the walker must still be in the air, or this would be a plain
  // second jump from the ground.
  VirtualInputHub::PressButton(JumpName);
  VirtualInputHub::ReleaseButton(JumpName);
  // Long enough for the first landing and the second takeoff, but it must end before the second
  // landing, which would add another LandSound to the list.
  Seconds(1.2f);
  EXPECT_EQ(Played(AudioLogKind::Play), (std::vector<std::string>{"JumpSound", "LandSound", "JumpSound"}));
}

TEST_F(FootstepWalkerTest, FootstepClipsNeverRepeatAndShortListsAreSafe) {
  for (int clips : {0, 1, 2, 3}) {
    SCOPED_TRACE(clips);
    AudioLog::Clear();
    engine::GameObject& ground = Ground();
    FootstepWalkerController& walker = Walker({0, 1.05f, 0}, clips);
    VirtualInputHub::SetAxisValue(VerticalAxisName, 1.0f);
    Seconds(3.0f);
    // Footsteps are logged as PlayOneShot, apart from the jump and landing sounds, which are
    // logged as Play.
    const std::vector<std::string> steps = Played(AudioLogKind::PlayOneShot);
    EXPECT_EQ(steps.empty(), clips == 0);
    EXPECT_TRUE(clips == 0 || steps.size() >= 5u) << steps.size();
    for (std::size_t i = 1; i < steps.size(); ++i) {
      EXPECT_TRUE(clips != 1 || steps[i] == "Step0") << steps[i];
      EXPECT_TRUE(clips < 2 || steps[i] != steps[i - 1]) << i;
      // With two clips, never repeating means strict alternation, such as Step0, Step1, Step0, so
      // each step equals the one two before it. The first two steps have no such predecessor.
      EXPECT_TRUE(clips != 2 || i < 2 || steps[i] == steps[i - 2]) << i;
    }
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
    VirtualInputHub::SetAxisValue(VerticalAxisName, 0.0f);
    // All four rounds share one world, so the walker and ground go at once; otherwise the next
    // round would start among the old ones.
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&walker.gameObject()));
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&ground));
  }
}

TEST_F(FootstepWalkerTest, WalkingIntoACratePushesIt) {
  Ground();
  // Frictionless: the walker's pushes are small, and friction on the floor would hold it.
  engine::GameObject& crate = Box("Crate", {0, 0.5f, 3}, {1, 1, 1});
  auto& crateBox = *crate.GetComponent<engine::BoxCollider>();
  crateBox.staticFriction = crateBox.dynamicFriction = 0.0f;
  // With rotation frozen the crate can only slide, so a push above or below its centre does not
  // tip it.
  crate.AddComponent<engine::Rigidbody>().constraints = engine::RigidbodyConstraints::FreezeRotation;
  FootstepWalkerController& walker = Walker({0, 1.05f, 0});
  Seconds(0.2f);
  VirtualInputHub::SetAxisValue(VerticalAxisName, 1.0f);
  Seconds(1.5f);
  EXPECT_GT(crate.transform().position().z, 3.001f);
  EXPECT_LT(walker.transform().position().z, crate.transform().position().z);
}

TEST_F(FootstepWalkerTest, WalkingOnTopOfACrateDoesNotPushIt) {
  Ground();
  engine::GameObject& crate = Box("Crate", {0, 0.5f, 0}, {4, 1, 8});
  crate.AddComponent<engine::Rigidbody>().constraints = engine::RigidbodyConstraints::FreezeRotation;
  // The crate's top is at y 1 and reaches from z -4 to 4. Starting at z -2, half a second at 5
  // units a second ends near z 0.5, past the centre and still on top.
  FootstepWalkerController& walker = Walker({0, 2.05f, -2});
  Seconds(0.2f);
  VirtualInputHub::SetAxisValue(VerticalAxisName, 1.0f);
  Seconds(0.5f);
  EXPECT_GT(walker.transform().position().z, 0.0f);
  // Contact below and on no side, even while moving over the crate.
  EXPECT_EQ(walker.collisionFlags, FootstepWalkerController::kBelowOnly);
  EXPECT_NEAR(crate.transform().position().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace stock
