// Audio clips and the listener's switches.
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_service.h"
#include "platform/runtime/log.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

// Tests that clips are shared by name and that the listener's volume and pause are static
// switches. Both outlive a single test, so the fixture resets the audio state before each one; a
// clip or volume left by an earlier test would otherwise change the results. The log capture lets
// the tests count warnings as well as values.
class AudioClipTest : public ::testing::Test {
 protected:
  AudioClipTest() { ResetAudioForTests(); }
  LogCapture log;
};

TEST_F(AudioClipTest, ANameIsOneClip) {
  Ref<AudioClip> a = AudioClip::Create("Bark", 1.25f);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name(), "Bark");
  EXPECT_FLOAT_EQ(a->length(), 1.25f);
  EXPECT_EQ(a->ToString(), "Bark (AudioClip)");

  EXPECT_EQ(AudioClip::Create("Bark", 1.25f), a);  // a scene built again gets the same clip
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  // The name decides: asking for 3.0 returns the existing clip, which keeps its 1.25 and logs a
  // warning.
  EXPECT_EQ(AudioClip::Create("Bark", 3.0f), a);
  EXPECT_EQ(log.Count(LogLevel::Warning, "already exists"), 1u);
  EXPECT_FLOAT_EQ(a->length(), 1.25f);
  EXPECT_NE(AudioClip::Create("Howl", 1.25f), a);
}

TEST_F(AudioClipTest, BadLengthsBecomeZeroWithAWarning) {
  EXPECT_EQ(AudioClip::Create("Neg", -1.0f)->length(), 0.0f);
  EXPECT_EQ(AudioClip::Create("Nan", std::nanf(""))->length(), 0.0f);
  EXPECT_EQ(AudioClip::Create("Inf", INFINITY)->length(), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "is not a duration"), 3u);
}

TEST_F(AudioClipTest, ResetFreesClipsAndListenerSwitches) {
  Ref<AudioClip> a = AudioClip::Create("Bark", 1.0f);
  AudioListener::set_volume(3.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::set_volume(0.4f);
  AudioListener::set_pause(true);

  ResetAudioForTests();
  // The Ref does not keep the clip alive; it tests false once the reset has freed it.
  EXPECT_FALSE(a);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
  AudioListener::set_volume(-1.0f);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioClipTest, ADestroyedClipsNameMakesANewClip) {
  testing::HeadlessWorld world;
  Ref<AudioClip> a = AudioClip::Create("Bark", 1.0f);
  // Destroying the clip also gives up its name, so the next Create takes the new length of 2.0
  // instead of returning the old clip.
  Object::DestroyImmediate(Ref<Object>(a));
  EXPECT_FALSE(a);
  Ref<AudioClip> b = AudioClip::Create("Bark", 2.0f);
  ASSERT_TRUE(b);
  EXPECT_FLOAT_EQ(b->length(), 2.0f);
}

}  // namespace
}  // namespace engine
