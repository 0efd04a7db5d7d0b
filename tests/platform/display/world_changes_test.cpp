// The world's screen lines: a named object is reported where it comes to rest, once; its colour
// changes and its going are reported after that; an object the player follows is also reported on
// its way, about once a second; 3-D text labels like the interface's texts.
#include "platform/display/world_changes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

WorldView Items(std::vector<WorldItem> items) { return {std::move(items), {}}; }

constexpr float kFrame = 1.0f / 60.0f;

TEST(WorldChangesTest, AnObjectIsReportedWhereItComesToRestAndNotWhileItMoves) {
  WorldChanges changes;
  float t = 0.0f;
  // Falling: a new place every frame, nothing said.
  for (long y = 400; y > 100; y -= 10, t += kFrame)
    EXPECT_THAT(changes.Update(Items({{1, "ball", {300, y}, "red"}}), t), IsEmpty());
  std::vector<std::string> lines;
  for (int frame = 0; frame < 30; ++frame, t += kFrame)
    for (std::string& line : changes.Update(Items({{1, "ball", {300, 101}, "red"}}), t))
      lines.push_back(line);
  EXPECT_THAT(lines, ElementsAre("screen: ball at 300 101"));
  // A nudge within the move threshold stays unsaid; a colour change is said at once.
  EXPECT_THAT(changes.Update(Items({{1, "ball", {305, 101}, "red"}}), t += 1.0f), IsEmpty());
  EXPECT_THAT(changes.Update(Items({{1, "ball", {305, 101}, "green"}}), t += 1.0f),
              ElementsAre("screen: ball turns green"));
  EXPECT_THAT(changes.Update(Items({}), t += kFrame), ElementsAre("screen: ball gone"));
}

TEST(WorldChangesTest, AFollowedObjectIsReportedOnItsWayAtMostOnceASecond) {
  WorldChanges changes;
  constexpr float kStep = 1.0f / 16.0f;  // exact in binary, so the seconds add up exactly
  std::vector<std::string> lines;
  float t = 0.0f;
  // Two seconds and a half of walking 8 pixels a step, then a stop.
  for (long step = 0; step < 40; ++step, t += kStep) {
    const WorldItem item{1, "tracked object", {100 + 8 * step, 200}, "", true};
    for (std::string& line : changes.Update(Items({item}), t)) lines.push_back(line);
  }
  EXPECT_THAT(lines, ElementsAre("screen: tracked object at 100 200", "screen: tracked object at 228 200",
                                 "screen: tracked object at 356 200"));
  lines.clear();
  for (int step = 0; step < 16; ++step, t += kStep)
    for (std::string& line : changes.Update(Items({{1, "tracked object", {420, 200}, "", true}}), t))
      lines.push_back(line);
  EXPECT_THAT(lines, ElementsAre("screen: tracked object at 420 200"));
  // Standing still, nothing more; gone when it goes.
  EXPECT_THAT(changes.Update(Items({{1, "tracked object", {420, 200}, "", true}}), t += 2.0f), IsEmpty());
  EXPECT_THAT(changes.Update(Items({}), t += kStep), ElementsAre("screen: tracked object gone"));
}

TEST(WorldChangesTest, WhatNeverCameToRestGoesUnsaid) {
  WorldChanges changes;
  EXPECT_THAT(changes.Update(Items({{1, "trail", {10, 10}, ""}}), 0.0f), IsEmpty());
  EXPECT_THAT(changes.Update(Items({}), 0.1f), IsEmpty());
}

TEST(WorldChangesTest, ANewNameIsTheOldOneGoneAndTheNewOneThere) {
  WorldChanges changes;
  (void)changes.Update(Items({{1, "pet Bella", {50, 50}, ""}}), 0.0f);
  EXPECT_THAT(changes.Update(Items({{1, "pet Bella", {50, 50}, ""}}), 1.0f),
              ElementsAre("screen: pet Bella at 50 50"));
  (void)changes.Update(Items({{1, "pet Max", {50, 50}, ""}}), 1.1f);
  EXPECT_THAT(changes.Update(Items({{1, "pet Max", {50, 50}, ""}}), 2.0f),
              ElementsAre("screen: pet Bella gone", "screen: pet Max at 50 50"));
}

TEST(WorldChangesTest, TextLabelsAreReportedWhenTheyAppearOrChange) {
  WorldChanges changes;
  WorldView view{{}, {{7, "PinchLabel", "Pinch me"}}};
  EXPECT_THAT(changes.Update(view, 0.0f), ElementsAre("screen: PinchLabel: \"Pinch me\""));
  EXPECT_THAT(changes.Update(view, 0.1f), IsEmpty());
  view.texts[0].text = "say \"40\"\n";
  EXPECT_THAT(changes.Update(view, 0.2f), ElementsAre("screen: PinchLabel: \"say \\\"40\\\"\\n\""));
}

// Settled: every object reported where it rests, by its label; an unchanged view then says
// nothing whatever the time. Not while an object waits to be reported at rest.
TEST(WorldChangesTest, SettledOnceEveryObjectIsReportedWhereItRests) {
  WorldChanges changes;
  EXPECT_TRUE(changes.Settled());
  const WorldView resting = Items({{1, "ball", {300, 100}, "red"}});
  float t = 0.0f;
  EXPECT_THAT(changes.Update(resting, t), IsEmpty());
  EXPECT_FALSE(changes.Settled());  // seen, not yet at rest long enough
  EXPECT_THAT(changes.Update(resting, t += 1.0f), ElementsAre("screen: ball at 300 100"));
  EXPECT_TRUE(changes.Settled());
  EXPECT_THAT(changes.Update(resting, t += 100.0f), IsEmpty());
  EXPECT_THAT(changes.Update(Items({{1, "ball", {305, 100}, "red"}}), t += kFrame), IsEmpty());
  EXPECT_TRUE(changes.Settled());  // within the move threshold of where it was reported
  EXPECT_THAT(changes.Update(Items({{1, "ball", {340, 100}, "red"}}), t += kFrame), IsEmpty());
  EXPECT_FALSE(changes.Settled());  // moved away: to be reported where it rests
  EXPECT_THAT(changes.Update(Items({{1, "ball", {340, 100}, "red"}}), t += 1.0f),
              ElementsAre("screen: ball at 340 100"));
  EXPECT_THAT(changes.Update(Items({{1, "red ball", {340, 100}, "red"}}), t += kFrame), IsEmpty());
  EXPECT_FALSE(changes.Settled());  // renamed
}

}  // namespace
}  // namespace engine
