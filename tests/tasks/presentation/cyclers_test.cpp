// The caption, material and blend-shape cyclers and the volume wander.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/log.h"
#include "tasks/presentation/blend_shape_blinker.h"
#include "tasks/presentation/caption_cycler.h"
#include "tasks/presentation/material_cycler.h"
#include "tasks/presentation/presentation_names.h"
#include "tasks/presentation/random_volume_wander.h"
#include "tests/tasks/presentation/showcase_fixture.h"

namespace tasks {
namespace {

using CyclersTest = testing::ShowcaseTest;

// Two captions are in play, so three presses give A, B and A again. The first press already shows
// the first caption, so the cycler must not skip it.
TEST_F(CyclersTest, CaptionsCycleAndWrap) {
  CaptionCycler& captions = *Named(SwitcherButtonName2).GetComponentInChildren<CaptionCycler>();
  for (const std::string_view expected : {StateSuffixA, StateSuffixB, StateSuffixA}) {
    captions.Next();
    EXPECT_EQ(Label(SwitcherButtonName2), expected);
  }
  // Emptying the list in place keeps the cycler attached to its button, so the throw comes from
  // the empty list and not from a lost component.
  captions.captions.Clear();
  world.log().Clear();
  EXPECT_THROW(captions.Next(), engine::IndexOutOfRangeError);  // no captions: an index error
}

TEST_F(CyclersTest, TheFourthOfThreeMaterialsIsTheFirstAgain) {
  engine::GameObject& body = Named("Body");
  MaterialCycler& cycler = *body.GetComponent<MaterialCycler>();
  engine::Renderer& renderer = *body.GetComponent<engine::Renderer>();
  EXPECT_TRUE(renderer.enabled());
  EXPECT_EQ(renderer.sharedMaterial()->name, "Tan");
  // The renderer starts on Tan, so the cycler moves on before it applies a material: White comes
  // first and the third step wraps round to Tan.
  for (const char* expected : {"White", "Black", "Tan"}) {
    cycler.Next();
    EXPECT_EQ(renderer.sharedMaterial()->name, expected);
  }
  EXPECT_EQ(world.log().Count(engine::LogLevel::Info, MaterialCycleMessage), 3u);
}

TEST_F(CyclersTest, BlendShapesRiseInTenFramesWhileThePreviousOneFallsAway) {
  engine::GameObject& face = Named("Face");
  BlendShapeBlinker& blinker = *face.GetComponent<BlendShapeBlinker>();
  engine::SkinnedMeshRenderer& renderer = *face.GetComponent<engine::SkinnedMeshRenderer>();
  EXPECT_EQ(blinker.shapeCount, 4);
  EXPECT_TRUE(blinker.finished);

  blinker.Next();  // leaves shape 0, ramps shape 1
  // The weight is applied before it grows by 10, so the first frame writes 0 and the tenth writes
  // 90. The ramp ends there, never reaching 100, and the eleventh step only finds it finished.
  for (int frame = 0; frame < 10; ++frame) {
    world.Step();
    EXPECT_EQ(renderer.GetBlendShapeWeight(1), static_cast<float>(frame) * 10.0f);
  }
  world.Step();
  EXPECT_TRUE(blinker.finished);
  EXPECT_EQ(renderer.GetBlendShapeWeight(1), 90.0f);

  // The drop to 0 happens inside the call, before a frame runs. The next frame then writes 80, so
  // the old shape jumps back up before it falls by 10 a frame.
  blinker.Next();  // shape 1 drops to 0 at once, then falls from 90 while shape 2 rises
  EXPECT_EQ(renderer.GetBlendShapeWeight(1), 0.0f);
  world.Step();
  EXPECT_EQ(renderer.GetBlendShapeWeight(1), 80.0f);
  EXPECT_EQ(renderer.GetBlendShapeWeight(2), 0.0f);
  world.Step();
  EXPECT_EQ(renderer.GetBlendShapeWeight(1), 70.0f);
  EXPECT_EQ(renderer.GetBlendShapeWeight(2), 10.0f);

  // The index is read before each call, so the first entry is the shape ramped last, 2. With four
  // shapes the walk goes 2, 3, 0, 1, 2, and calling again in mid-ramp does not hold it back.
  int indexes[5];
  for (int& index : indexes) {
    index = blinker.shapeIndex;
    blinker.Next();
  }
  EXPECT_EQ(indexes[0], 2);
  EXPECT_EQ(indexes[1], 3);
  EXPECT_EQ(indexes[2], 0);
  EXPECT_EQ(indexes[3], 1);
  EXPECT_EQ(indexes[4], 2);
}

TEST(RandomVolumeWanderTest, StepsAndTheirClampsAtTheEnds) {
  struct Case {
    float volume;
    int draw;
    float expected;
  };
  // From 0.5, draw 2 adds 0.3 and draw 4 takes 0.3 away. At the ends the result is held to 0.1 and
  // 0.9, so 0.95 comes down to 0.9 even on draw 0, which is not a falling step from the middle of
  // the range.
  const Case cases[] = {
      {0.95f, 0, 0.9f}, {0.05f, 3, 0.1f}, {0.5f, 2, 0.8f}, {0.5f, 4, 0.2f}, {0.1f, 5, 0.1f}, {0.9f, 1, 0.9f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RandomVolumeWander::SteppedVolume(c.volume, c.draw), c.expected, 1e-6f)
        << c.volume << " " << c.draw;
}

TEST_F(CyclersTest, TheVolumeWandersEveryTenthOfASecondWithinRange) {
  engine::AudioSource& sound = *Named("Ambience").GetComponent<engine::AudioSource>();
  const RandomVolumeWander& wander = *Named("Ambience").GetComponent<RandomVolumeWander>();
  int changes = 0;
  float last = sound.volume();
  for (int frame = 0; frame < 60; ++frame) {
    world.Step();
    EXPECT_EQ(sound.volume(), wander.volume);
    EXPECT_GE(sound.volume(), 0.0f);
    EXPECT_LE(sound.volume(), 1.0f);
    // The count has a wide lower bound because a step held at an end can leave the volume as it
    // was: 0.9 with draw 1 stays 0.9 and is not counted as a change.
    if (sound.volume() != last) ++changes;
    last = sound.volume();
  }
  EXPECT_GE(changes, 5);
  EXPECT_LE(changes, 11);
}

}  // namespace
}  // namespace tasks
