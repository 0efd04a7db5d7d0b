// The manager: its clock, its frame loop, its start-up, look-ups and utilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/scene/resources.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::ParticleFixture;

// The clock runs at the time scale for any scale, and a pause keeps the paused time.
TEST_F(ParticleFixture, EngineClockFollowsTheTimeScale) {
  struct Row {
    float scale;
    float expectedPerSecond;
  };
  for (const Row row : {Row{0, 0}, Row{0.5f, 0.5f}, Row{1, 1}, Row{2, 2}, Row{3, 3}}) {
    ParticleEngineApi::timeScale = row.scale;
    // The clock keeps running from row to row, so each row measures a difference from its own
    // start.
    const float before = ParticleEngineApi::engineTime;
    world.StepFrames(60);
    EXPECT_NEAR(ParticleEngineApi::engineTime - before, row.expectedPerSecond, 1e-3f)
        << "scale " << row.scale;
    // A frame lasts 1/60 s, so scale 3 gives a step of 0.05 and scale 0 a step of 0.
    EXPECT_NEAR(ParticleEngineApi::engineDeltaTime, row.scale / 60.0f, 1e-4f) << "scale " << row.scale;
  }
  // A pause, then normal speed: the paused second is not made up.
  ParticleEngineApi::timeScale = 0;
  const float paused = ParticleEngineApi::engineTime;
  world.StepFrames(60);
  ParticleEngineApi::timeScale = 1;
  world.StepFrames(30);
  // 30 frames at 1/60 s make 0.5; a clock that caught up on the pause would show 1.5.
  EXPECT_NEAR(ParticleEngineApi::engineTime - paused, 0.5f, 1e-3f);
}

TEST_F(ParticleFixture, WithScaleOneTheClockIsTheSceneTime) {
  // The test sets no scale itself and relies on timeScale being 1 when it starts.
  world.StepFrames(90);
  EXPECT_NEAR(ParticleEngineApi::engineTime, engine::Time::timeSinceLevelLoad(), 1e-4f);
}

TEST_F(ParticleFixture, UpdateRateThinsTheUpdates) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  s.updateRate = 3;
  std::vector<int> updated;
  for (int i = 0; i < 10; ++i) {
    // The set count grows when an update hands its records to the particle system, so a change
    // marks a frame in which this system was updated.
    const int before = s.particleSystem->setCount();
    world.Step();
    if (s.particleSystem->setCount() != before) updated.push_back(engine::Time::frameCount());
  }
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(updated.empty());
  for (int frame : updated) EXPECT_EQ(frame % 3, 0) << "frame " << frame;
  s.updateRate = 0;  // below 1 counts as 1: no division by zero
  const int before = s.particleSystem->setCount();
  world.StepFrames(2);
  // Two frames, two updates: the rate of 0 behaves like a rate of 1.
  EXPECT_EQ(s.particleSystem->setCount(), before + 2);
}

TEST_F(ParticleFixture, CreatedSystemsAreRegisteredOnceAndLeaveTheListWhenDestroyed) {
  ParticleEngineSystem& a = ParticleEngineApi::CreateSystem();
  ParticleEngineSystem& b = ParticleEngineApi::CreateSystem();
  ASSERT_EQ(manager->particleSystems.size(), 2u);
  EXPECT_EQ(ParticleEngineApi::GetSystem(7).Get(), &b);  // 7 mod 2
  EXPECT_EQ(ParticleEngineApi::GetSystem(0).Get(), &a);
  // A large index wraps, but a negative one throws, unlike the negative emission index, which
  // wraps.
  EXPECT_THROW((void)ParticleEngineApi::GetSystem(-1), engine::IndexOutOfRangeError);
  ParticleEngineApi::DestroySystem(a);
  ASSERT_EQ(manager->particleSystems.size(), 1u);
  // With one entry left every index from 0 up leads to it: 3 mod 1 is 0.
  EXPECT_EQ(ParticleEngineApi::GetSystem(3).Get(), &b);
  ParticleEngineApi::DestroySystem(b);
  // An empty list gives an empty reference, with no remainder taken by a size of 0.
  EXPECT_FALSE(ParticleEngineApi::GetSystem(0));
}

TEST_F(ParticleFixture, StartUpDropsDestroyedEntriesAndRenumbers) {
  ParticleEngineSystem& a = ParticleEngineApi::CreateSystem();
  ParticleEngineSystem& b = ParticleEngineApi::CreateSystem();
  ParticleEngineSystem& c = ParticleEngineApi::CreateSystem();
  // The holes at 1 and 3 put the systems at 0, 2 and 4, so ids 0, 1 and 2 can only come from
  // positions counted after the holes are dropped.
  manager->particleSystems = {&a, nullptr, &b, nullptr, &c};
  manager->set_enabled(false);
  manager->set_enabled(true);  // OnEnable runs the start-up
  ASSERT_EQ(manager->particleSystems.size(), 3u);
  EXPECT_EQ(a.systemId, 0);
  EXPECT_EQ(b.systemId, 1);
  EXPECT_EQ(c.systemId, 2);
  EXPECT_EQ(ParticleEngineApi::systemCounter, 3);
}

TEST_F(ParticleFixture, PresetWithoutSystemLosesTheFolderPrefix) {
  // The builder names its object with the folder prefix on purpose, so that finding "Plain" below
  // proves the prefix was removed.
  engine::Resources::Register("Presets/Plain", {"Plain", []() -> engine::GameObject& {
                                                  return engine::GameObject::Create("Presets/Plain");
                                                }});
  // The object has no particle system, so the returned reference is empty even though the object
  // was created.
  EXPECT_FALSE(ParticleEngineApi::InstantiatePreset("Plain"));
  EXPECT_TRUE(engine::GameObject::Find("Plain"));
  // An unknown preset throws, which lets a caller tell it from a preset without a system.
  EXPECT_THROW((void)ParticleEngineApi::InstantiatePreset("Missing"), engine::MissingReferenceError);
}

TEST_F(ParticleFixture, PresetWithASystemMakesTheManagerItNeedsAndGroupsUnderIt) {
  engine::Resources::Register("Presets/Sparks", engine::Resources::Load(SystemPrefabName));
  // The manager must be gone before the preset is made, or the call would have no reason to create
  // one; hence the immediate destruction.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&manager->gameObject()));
  // Keeps the fixture's member from referring to the destroyed manager.
  manager = nullptr;
  const engine::Ref<ParticleEngineSystem> system = ParticleEngineApi::InstantiatePreset("Sparks");
  ASSERT_TRUE(system);
  ASSERT_TRUE(ParticleEngineApi::instance);
  EXPECT_EQ(ParticleEngineApi::instance->gameObject().name, ManagerPrefabName);
  EXPECT_EQ(system->transform().parentPtr(), ParticleEngineApi::managerTransform.Get());
  // The object takes the preset's name although it is built from the system prefab.
  EXPECT_EQ(system->gameObject().name, "Sparks");
  EXPECT_EQ(system->systemId, ParticleEngineApi::systemCounter);
}

TEST(ParticleEngineUtilities, PivotOffsetsFollowTheNineAnchors) {
  const float w = 5, h = 10;  // 10 x 20 points of 0.5
  // The anchors run in rows of three: the column shifts x by 0, -w/2 or -w and the row shifts y by
  // -h, -h/2 or 0. Anchor 5 is row 1, column 2, which gives (-5, -5, 0).
  const Vector3 expected[] = {{0, -h, 0},     {-w / 2, -h, 0},     {-w, -h, 0},
                              {0, -h / 2, 0}, {-w / 2, -h / 2, 0}, {-w, -h / 2, 0},
                              {0, 0, 0},      {-w / 2, 0, 0},      {-w, 0, 0}};
  for (int anchor = 0; anchor < 9; ++anchor)
    EXPECT_EQ(ParticleEngineApi::GetPivotOffset(anchor, 10, 20, 0.5f), expected[anchor])
        << "anchor " << anchor;
  // An anchor past the last one falls back to no offset, the same result as anchor 6.
  EXPECT_EQ(ParticleEngineApi::GetPivotOffset(9, 10, 20, 0.5f), Vector3::zero);
  EXPECT_EQ(ParticleEngineApi::GetPivotOffset(4, 10, 20, 0.5f), Vector3(-2.5f, -5, 0));
}

// Every element leaves its place: a single cycle.
TEST(ParticleEngineUtilities, ShuffleMovesEveryElement) {
  ParticleEngineApi::ResetStatics();
  std::vector<int> two{0, 1};
  ParticleEngineApi::ShuffleArray(two);
  // Two elements have just one order in which both have moved, so the result is exact despite the
  // random draws.
  EXPECT_EQ(two, (std::vector<int>{1, 0}));
  std::vector<int> one{5};
  ParticleEngineApi::ShuffleIndices(one);
  // A single element has nowhere to go and stays; the call must cope with it.
  EXPECT_EQ(one, std::vector<int>{5});
  for (int run = 0; run < 1000; ++run) {
    std::vector<int> three{0, 1, 2};
    ParticleEngineApi::ShuffleIndices(three);
    // Of the six orders of three elements only these two move all of them. The many runs make a
    // shuffle that sometimes leaves one in place almost certain to fail.
    EXPECT_TRUE(three == (std::vector<int>{1, 2, 0}) || three == (std::vector<int>{2, 0, 1}));
  }
}

// A reset puts the seed stream back as the process started: seeded after the reset, it gives the
// same generators whatever the process drew before (every test process and every replayed fuzz
// input gets the same particles), and the seed decides them.
TEST(ParticleEngineSeeds, AResetThenASeedGiveTheSameStreamWhateverRanBefore) {
  auto draws = [](int seed, int drawnBefore) {
    // Advances the seed stream by a varying amount first, which the reset must then undo.
    for (int k = 0; k < drawnBefore; ++k) (void)ParticleEngineApi::NewGenerator();
    ParticleEngineApi::ResetStatics();
    engine::SystemRandom::ReseedDefaults(seed);
    ParticleEngineApi::RestartSeeds();  // as a manager's start-up does
    std::vector<int> first;
    // Takes the first number of three separate generators, so the comparison covers the stream of
    // seeds and not just one generator.
    for (int k = 0; k < 3; ++k) first.push_back(ParticleEngineApi::NewGenerator().Next());
    return first;
  };
  const std::vector<int> seven = draws(7, 0);
  EXPECT_EQ(draws(7, 5), seven);
  EXPECT_NE(draws(8, 0), seven);
  // Repeats seed 7 after a run with seed 8, so anything left over from that run would show.
  EXPECT_EQ(draws(7, 1), seven);
}

TEST(ParticleEngineUtilities, IndexOfMaxIsTheFirstLargestAndZeroForNoValues) {
  // The 0 for an empty list is not a valid index, so callers must check for emptiness themselves.
  EXPECT_EQ(ParticleEngineApi::IndexOfMax({}), 0);
  EXPECT_EQ(ParticleEngineApi::IndexOfMax({1, 5, 5, 2}), 1);
}

// The manager's Emit is the system's own: the Script mode, and the object woken.
TEST_F(ParticleFixture, TheManagersEmitSwitchesToTheScriptModeAndWakesTheObject) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  s.systemGameObject->SetActive(false);
  // Emit returns the slot it wrote, or -1 when it refuses, so 0 or more means a particle was
  // emitted even though the object was off.
  EXPECT_GE(ParticleEngineApi::Emit(s, {1, 2, 3}, Vector3::zero, engine::Color::red), 0);
  EXPECT_EQ(s.sourceMode, ParticleSourceMode::Script);
  EXPECT_TRUE(s.systemGameObject->activeSelf());
}

TEST(ParticleEngineUtilities, QuotientHelpersUseIntegerDivision) {
  const Vector3 one{1, 1, 1};
  // 7 / 3 is 2 in integers, so (1, 2, 3) becomes (2, 4, 6); below, 2 / 3 is 0 and wipes out the
  // vector.
  EXPECT_EQ(ParticleEngineSystem::ScaleProductByQuotient(7, 3, one, {1, 2, 3}), Vector3(2, 4, 6));
  EXPECT_EQ(ParticleEngineSystem::ScaleProductByQuotient(2, 3, one, one), Vector3::zero);
  // A divisor of 0 gives the zero vector instead of a division by zero.
  EXPECT_EQ(ParticleEngineSystem::ScaleByQuotient(5, 0, one), Vector3::zero);
  // The cross product of (0, 1, 0) and (1, 0, 0) is (0, 0, -1). The angle is positive when the
  // axis points the same way and negative when it points the opposite way.
  EXPECT_GT(ParticleEngineSystem::SignedAngle({0, 1, 0}, {1, 0, 0}, {0, 0, -1}), 0.0f);
  EXPECT_LT(ParticleEngineSystem::SignedAngle({0, 1, 0}, {1, 0, 0}, {0, 0, 1}), 0.0f);
  EXPECT_EQ(ParticleEngineSystem::SignedAngle({0, 1, 0}, {0, 1, 0}, {1, 0, 0}), 0.0f);
}

}  // namespace
}  // namespace effects
