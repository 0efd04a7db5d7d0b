// The legacy Animation component: clips played by name for their length.
#include "platform/animation/animation.h"

#include <gtest/gtest.h>

#include "platform/animation/animation_service.h"
#include "platform/loop/time.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;

constexpr float kStep = 0.1f;

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    ResetAnimationForTests();
    InstallAnimation(world.engine());
    anim = &world.Create("Tracker").AddComponent<Animation>();
    anim->AddClip("Trot", 0.35f);
    anim->AddClip("Run", 1.0f);
    anim->AddClip("Wag", 0.5f, true);
  }

  HeadlessWorld world;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, AClipPlaysForItsLength) {
  EXPECT_EQ(anim->clip, "Trot");  // the first clip is the default
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->Play());
  // Frame by frame with 0.1 s frames: the 0.35 s clip is over in the fourth frame.
  const bool expected[] = {true, true, true, false, false};
  for (bool playing : expected) {
    world.Step(kStep);
    EXPECT_EQ(anim->IsPlaying("Trot"), playing) << "frame " << Time::frameCount();
  }
  EXPECT_EQ((*anim)["Trot"].time, 0.0f);  // rewound
  EXPECT_FLOAT_EQ(anim->GetClipLength("Run"), 1.0f);
  EXPECT_EQ(anim->GetClipCount(), 3);
}

TEST_F(AnimationTest, PlayEveryFrameDoesNotRewindAndAnotherClipStopsTheFirst) {
  anim->Play("Run");
  for (int i = 0; i < 5; ++i) {
    (*anim)["Run"].speed = 1.0f;  // as the tracking task does every frame
    anim->Play("Run");
    world.Step(kStep);
  }
  EXPECT_NEAR((*anim)["Run"].time, 0.5f, 1e-5f);
  EXPECT_NEAR((*anim)["Run"].normalizedTime(), 0.5f, 1e-5f);

  EXPECT_TRUE(anim->CrossFade("Trot"));
  EXPECT_TRUE(anim->IsPlaying("Trot"));
  EXPECT_FALSE(anim->IsPlaying("Run"));
  EXPECT_EQ((*anim)["Run"].time, 0.0f);
}

TEST_F(AnimationTest, SpeedLoopAndStop) {
  (*anim)["Run"].speed = 2.0f;
  anim->Play("Run");
  world.StepFrames(4, kStep);
  EXPECT_TRUE(anim->IsPlaying("Run"));
  world.Step(kStep);  // 5 frames at double speed: 1.0 s of clip
  EXPECT_FALSE(anim->IsPlaying("Run"));

  anim->Play("Wag");
  world.StepFrames(12, kStep);
  EXPECT_TRUE(anim->IsPlaying("Wag"));  // looping: plays until stopped
  EXPECT_NEAR((*anim)["Wag"].normalizedTime(), 2.4f, 1e-4f);
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());

  anim->Play("Wag");
  anim->set_enabled(false);
  world.StepFrames(3, kStep);
  EXPECT_EQ((*anim)["Wag"].time, 0.0f);  // a disabled component does not advance
  anim->Stop("Wag");
  EXPECT_FALSE(anim->IsPlaying("Wag"));
}

TEST_F(AnimationTest, AMissingClipWarnsOnceAndChangesNothing) {
  anim->Play("Run");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(anim->Play("Swim"));
    EXPECT_FALSE(anim->IsPlaying("Swim"));
    EXPECT_EQ(anim->GetClipLength("Swim"), 0.0f);
    (*anim)["Swim"].speed = 3.0f;  // a detached state: goes nowhere
  }
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "clip 'Swim' does not exist"), 1u);
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(anim->IsPlaying("Run"));
  EXPECT_EQ(anim->GetClipCount(), 3);

  auto& empty = world.Create("Empty").AddComponent<Animation>();
  EXPECT_FALSE(empty.Play());  // no default clip
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace engine
