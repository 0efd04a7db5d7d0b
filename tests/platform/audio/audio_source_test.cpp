// Audio sources: play positions, one-shots, mute, enable and the play log.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_service.h"
#include "platform/loop/time.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;

// Plays sources in a headless world, advancing it in fixed 0.1 s frames and reading back
// isPlaying, time and the play log. Positions move only when the world steps, so each expected
// value follows from the number of frames, the pitch and the clip's length. Sources made by the
// fixture's helper wait for an explicit Play, which keeps the log free of entries the test did not
// ask for.
constexpr float kStep = 0.1f;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // The reset has to come before the clips are created, since it frees existing ones and would
    // leave these Refs empty.
    ResetAudioForTests();
    InstallAudio(world.engine());
    click = AudioClip::Create("Click", 0.5f);
    music = AudioClip::Create("Music", 3.0f);
    step = AudioClip::Create("Step", 0.2f);
  }

  // A source that stays quiet until a script plays it.
  AudioSource& MakeSource(const std::string& name, const Ref<AudioClip>& clip) {
    auto& s = world.Create(name).AddComponent<AudioSource>();
    s.clip = clip;
    s.playOnAwake = false;
    return s;
  }

  // isPlaying after each of `frames` frames of 0.1 s.
  std::vector<bool> Trace(const AudioSource& s, int frames) {
    std::vector<bool> out;
    for (int i = 0; i < frames; ++i) {
      world.Step(kStep);
      out.push_back(s.isPlaying());
    }
    return out;
  }

  // Joins the log into one string in entry order, such as "Play EndA:Click muted; ". Volume and
  // frame are left out, so tests that care about them read the entries directly.
  std::string Summary() const {
    std::string out;
    for (const AudioLogEntry& e : AudioLog::Entries())
      out += std::string(AudioLogKindName(e.kind)) + " " + e.objectName + ":" + e.clipName +
             (e.muted ? " muted" : "") + "; ";
    return out;
  }

  HeadlessWorld world;
  Ref<AudioClip> click, music, step;
};

TEST_F(AudioSourceTest, VolumeIsClampedToZeroOne) {
  AudioSource& s = MakeSource("Music", music);
  EXPECT_EQ(s.volume(), 1.0f);
  const float rows[][2] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {std::nanf(""), 0}};
  for (const auto& row : rows) {
    s.set_volume(row[0]);
    EXPECT_EQ(s.volume(), row[1]) << "set " << row[0];
  }
}

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthOverPitch) {
  AudioSource& s = MakeSource("Button", click);
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  // The fifth frame brings the position to 0.5 s, the clip's end, so the source already reads as
  // stopped there.
  EXPECT_EQ(Trace(s, 6), (std::vector<bool>{true, true, true, true, false, false}));  // 0.5 s clip
  EXPECT_EQ(s.time(), 0.0f);

  // Each 0.1 s frame now advances the clip by 0.2 s: 0.2 and 0.4 are inside it, 0.6 is past the
  // end.
  s.pitch = 2.0f;  // 0.25 s of real time
  s.Play();
  EXPECT_EQ(Trace(s, 3), (std::vector<bool>{true, true, false}));

  s.pitch = 1.0f;
  s.Play();
  world.Step(kStep);
  s.Play();  // playing again restarts
  world.Step(kStep);
  // One frame since the second Play; without the restart this would be 0.2.
  EXPECT_NEAR(s.time(), 0.1f, 1e-6f);
}

TEST_F(AudioSourceTest, LoopingPauseTimeScaleAndListenerPause) {
  AudioSource& s = MakeSource("Music", step);
  s.loop = true;
  s.Play();
  world.StepFrames(7, kStep);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.1f, 1e-5f);  // 0.7 s into a 0.2 s loop

  // A paused source reports that it is not playing and keeps its position through the frames that
  // follow.
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  world.StepFrames(3, kStep);
  s.Play();  // resumes where it was
  EXPECT_NEAR(s.time(), 0.1f, 1e-5f);

  Time::set_timeScale(0);  // audio runs on unscaled time
  // The frame moves the position from 0.1 to 0.2, the end of the loop, which wraps to 0 although
  // the time scale is zero.
  world.Step(kStep);
  EXPECT_NEAR(s.time(), 0.0f, 1e-5f);
  Time::set_timeScale(1);

  // The listener's pause freezes the position but, unlike the source's own Pause, leaves isPlaying
  // true.
  AudioListener::set_pause(true);
  world.StepFrames(3, kStep);
  EXPECT_NEAR(s.time(), 0.0f, 1e-5f);
  EXPECT_TRUE(s.isPlaying());
  AudioListener::set_pause(false);
  s.set_time(5.0f);
  EXPECT_FLOAT_EQ(s.time(), 0.2f);  // clamped to the clip

  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOneShotPlaysOverTheClipWithoutReplacingIt) {
  AudioSource& s = MakeSource("Walker", music);
  s.set_volume(0.8f);
  s.Play();
  world.Step(kStep);
  // The scale multiplies the source's volume, so this is logged at 0.8 * 0.5 = 0.4; the call
  // without a scale is logged at 0.8.
  s.PlayOneShot(step, 0.5f);
  s.PlayOneShot(step);
  EXPECT_EQ(s.clip, music);
  EXPECT_NEAR(s.time(), 0.1f, 1e-6f);

  // Entry 0 is the Play of the music, so the two one-shots are entries 1 and 2.
  const auto log = AudioLog::Entries();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].kind, AudioLogKind::PlayOneShot);
  EXPECT_EQ(log[1].clipName, "Step");
  EXPECT_FLOAT_EQ(log[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(log[2].volume, 0.8f);

  // A one-shot alone keeps the source playing for its own length.
  AudioSource& feet = MakeSource("Feet", nullptr);
  feet.PlayOneShot(step);
  // The 0.2 s one-shot is still sounding after 0.1 s and over at 0.2 s.
  EXPECT_EQ(Trace(feet, 3), (std::vector<bool>{true, false, false}));

  s.PlayOneShot(click);
  s.Stop();  // stops every voice
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ThePlayLogRecordsCallsInOrderWithVolumeAndMute) {
  // The names are not in alphabetical order, so a log sorted by name would fail the comparison
  // below.
  AudioSource& c = MakeSource("EndC", click);
  AudioSource& a = MakeSource("EndA", click);
  AudioSource& b = MakeSource("EndB", step);
  b.set_volume(0.25f);
  a.mute = true;
  // One frame passes before the first Play, which is why its entry carries frame 1.
  world.Step(kStep);
  c.Play();
  a.Play();
  b.Play();
  b.Stop();

  EXPECT_EQ(Summary(), "Play EndC:Click; Play EndA:Click muted; Play EndB:Step; Stop EndB:Step; ");
  const auto log = AudioLog::Entries();
  EXPECT_FLOAT_EQ(log[2].volume, 0.25f);
  EXPECT_EQ(log[0].frame, 1);
  EXPECT_TRUE(a.isPlaying());  // muted sources still play
  AudioLog::Clear();
  EXPECT_TRUE(AudioLog::Entries().empty());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipOrWhileDisabledWarnsOnceAndRecordsNothing) {
  AudioSource& s = MakeSource("Silent", nullptr);
  // Six calls give two warnings, one for each message, so a script calling every frame does not
  // flood the log.
  for (int i = 0; i < 3; ++i) {
    s.Play();
    s.PlayOneShot(nullptr);
  }
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "Play called without a clip"), 1u);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "PlayOneShot called without a clip"), 1u);
  EXPECT_FALSE(s.isPlaying());

  AudioSource& tool = MakeSource("DragTool", click);
  tool.set_enabled(false);
  tool.Play();
  tool.PlayOneShot(step);
  // Swaps the reason for being disabled: the component is enabled again but its object is
  // inactive. Play is still refused, and the three refused calls together log one warning.
  tool.gameObject().SetActive(false);
  tool.set_enabled(true);
  tool.Play();
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "cannot play a disabled audio source"), 1u);
  EXPECT_FALSE(tool.isPlaying());
  EXPECT_TRUE(AudioLog::Entries().empty());

  Ref<AudioClip> gone = AudioClip::Create("Gone", 1.0f);
  s.clip = gone;
  Object::DestroyImmediate(Ref<Object>(gone));
  s.Play();  // a destroyed clip is no clip
  EXPECT_TRUE(AudioLog::Entries().empty());
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
  GameObject& tool = world.Create("DragTool");
  // The object is inactive while the component is set up, so the clip and loop are in place when
  // activation triggers the play.
  tool.SetActive(false);
  auto& s = tool.AddComponent<AudioSource>();
  s.clip = click;
  s.loop = true;
  tool.SetActive(true);  // playOnAwake is on by default
  EXPECT_TRUE(s.isPlaying());
  world.Step(kStep);

  s.set_enabled(false);
  EXPECT_FALSE(s.isPlaying());
  world.Step(kStep);
  s.set_enabled(true);  // each enable plays again, as a drag sound switched on and off
  s.set_enabled(true);  // already enabled: nothing new
  EXPECT_TRUE(s.isPlaying());
  // Two entries, one from the activation and one from the first re-enable. The stop caused by
  // disabling is not logged, whereas an explicit Stop is.
  EXPECT_EQ(Summary(), "Play DragTool:Click; Play DragTool:Click; ");

  // The flag is read at each enable, so turning it off now keeps the next enable silent.
  s.playOnAwake = false;
  s.set_enabled(false);
  s.set_enabled(true);
  EXPECT_FALSE(s.isPlaying());

  auto& quiet = world.Create("NoClip").AddComponent<AudioSource>();  // plays nothing, says nothing
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);
}

TEST_F(AudioSourceTest, MovingUnderAnInactiveParentStopsTheSource) {
  AudioSource& s = MakeSource("Music", music);
  s.Play();
  world.Step(kStep);
  GameObject& holder = world.Create("Holder");
  // Only the parent is inactive; the source's own object and component stay switched on, so the
  // stop comes from the hierarchy.
  holder.SetActive(false);
  s.transform().SetParent(&holder.transform(), false);  // inactive in the hierarchy: stops
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace engine
