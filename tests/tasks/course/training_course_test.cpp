/*
 * Tests the training course by calling its parts directly: a spawner lays hurdles and a finish
 * line under the course parent, and a trigger on the dog turns entered and left volumes into
 * commands, counts and results. The fixture builds the scene, turns training mode on and runs a
 * few frames, so each test begins with a laid course. Progress is shared through static fields of
 * the mover, the trigger, the camera follower and the controller, and through PlayerPrefs, which
 * is why tests set leftovers on purpose and check that they are reset. Advertisements are observed
 * through the kit's call log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/rewarded_ad_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/kits/kit_log.h"
#include "platform/kits/kit_switches.h"
#include "platform/math/random.h"
#include "platform/physics/primitive_colliders.h"
#include "tasks/collectibles/empty_task_behaviours.h"
#include "tasks/course/training_course_trigger.h"
#include "tasks/course/training_hurdle_spawner.h"
#include "tests/tasks/task_rig.h"

namespace tasks::testing {
namespace {

using game::MainGameController;

// Counts logged calls by prefix. The fixture has already requested one interstitial, so tests that
// care about new requests take a count beforehand and compare against it.
int KitCalls(std::string_view prefix) {
  const auto calls = engine::KitLog::Calls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const std::string& call) { return call.starts_with(prefix); }));
}

// The course: its parent with the second mover, the spawner with 11 spawn points, the finish's
// sound and the dog with the trigger. The advertisement manager is there unless removed.
class CourseTest : public TaskRig {
 protected:
  // The switch is written on the shared current settings before the manager is created, so that
  // its first request already runs under the chosen setting.
  explicit CourseTest(bool adsRemoved = false) {
    engine::KitSwitches::Current().adsRemoved = adsRemoved;
    // The controller's start-up has requested the first interstitial.
    world.Create(std::string(game::AdManagerObjectName))
        .AddComponent<game::RewardedAdManager>()
        .RequestInterstitial();
    BuildController();
    dog = &BuildDog();
    // The flag starts raised so that a complete finish can be seen to lower it.
    ChildOf(ChildOf(*dog, 11), 1).AddComponent<TaskFlag>().raised = true;
    GameObject& parent = Node(std::string(CourseParentName));
    alt = &parent.AddComponent<PetRouteMoverAlt>();
    alt->mainController = c->gameObject();
    alt->countdownLabel = Label("CourseCountdown").GetComponent<engine::Text>();
    alt->courseExtras = Node("Extras", nullptr, false);
    alt->resultPanel = BuildResultPanel("CourseResult");
    alt->petHolder = engine::GameObject::Find(PetHolderName);
    Bools(std::string(SharedPanelName), {SharedPanelName});

    GameObject& spawnerObject = Node(std::string(HurdleSpawnerName));
    spawner = &spawnerObject.AddComponent<TrainingHurdleSpawner>();
    spawner->hurdlePrefabs = engine::Array<engine::Prefab>(4);
    for (int kind = 0; kind < 4; ++kind)
      spawner->hurdlePrefabs[kind] = engine::Prefab{"Kind" + std::to_string(kind), [kind]() -> GameObject& {
                                                      // `kind` is captured by value, as the loop variable
                                                      // no longer exists when the spawner calls the
                                                      // factory.
                                                      GameObject& hurdle =
                                                          GameObject::Create("Kind" + std::to_string(kind));
                                                      // A passed hurdle has its child at index 1 hidden,
                                                      // so each prefab needs children for the trigger to
                                                      // find.
                                                      for (int i = 0; i < 3; ++i)
                                                        GameObject::Create("Part" + std::to_string(i))
                                                            .transform()
                                                            .SetParent(&hurdle.transform(), false);
                                                      return hurdle;
                                                    }};
    spawner->spawnPoints = engine::Array<Ref<GameObject>>(11);
    // Eleven points serve ten hurdles and the finish line. They lie 10 units apart along z, so
    // point 3 is at z = 30 and the last one, point 10, at z = 100.
    for (int i = 0; i < 11; ++i) {
      GameObject& point = Node("Spot" + std::to_string(i));
      point.transform().set_position({0, 0, 10.0f * static_cast<float>(i)});
      spawner->spawnPoints[i] = point;
    }
    spawner->courseParent = parent;
    GameObject& sound = Node(std::string(CheckpointSoundName));
    auto& source = sound.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Create("checkpoint", 0.5f);
    // With play on awake off, the only plays logged for this object are those the trigger asks
    // for.
    source.playOnAwake = false;

    trigger = &dog->AddComponent<TrainingCourseTrigger>();
    trigger->markerPrefab =
        engine::Prefab{"Marker", []() -> GameObject& { return GameObject::Create("Marker"); }};
    // The mode has to be set before these frames, because a spawner that starts outside training
    // mode lays no hurdles.
    PlayerPrefs::SetInt(game::TrainingModeKey, 1);
    world.StepFrames(3);  // the spawner and the movers start, the interstitial loads
  }

  // A trigger volume tagged `tag` named `name`.
  engine::Collider& Volume(std::string_view tag, const std::string& name) {
    // For command volumes the name carries the hurdle number: entering stores it as
    // `lastTriggerName`, and leaving parses it into `lastHurdle`.
    GameObject& object = Node(name);
    object.tag = std::string(tag);
    return object.AddComponent<engine::BoxCollider>();
  }
  // Hurdle `n` taken: its command trigger entered and left, its checkpoint left.
  void PassHurdle(int n) {
    // The order matters. Leaving the command volume records hurdle `n`, and the checkpoint exit
    // then relies on that record, since its own name is not a number.
    engine::Collider& command = Volume(JumpName, std::to_string(n));
    trigger->OnTriggerEnter(command);
    trigger->OnTriggerExit(command);
    trigger->OnTriggerExit(Volume(CheckpointTag, "Checkpoint" + std::to_string(n)));
  }
  void Finish() { trigger->OnTriggerExit(Volume(FinishTag, "FinishVolume")); }
  GameObject& Result() const { return *alt->resultPanel; }

  GameObject* dog = nullptr;
  PetRouteMoverAlt* alt = nullptr;
  TrainingHurdleSpawner* spawner = nullptr;
  TrainingCourseTrigger* trigger = nullptr;
};

// TEST_F builds its fixture without arguments, so the setup with advertisements removed needs a
// class of its own.
class CourseAdsRemovedTest : public CourseTest {
 protected:
  CourseAdsRemovedTest() : CourseTest(true) {}
};

// Hurdles come first, named "0" to "9" and placed on the points of the same index, with the finish
// line as the eleventh child.
TEST_F(CourseTest, InTrainingModeTheSpawnerLaysTenHurdlesAndTheFinishUnderTheParent) {
  const GameObject& parent = *engine::GameObject::Find(CourseParentName);
  ASSERT_EQ(parent.transform().childCount(), 11);
  for (int i = 0; i < 10; ++i) {
    const GameObject& hurdle = ChildOf(parent, i);
    EXPECT_EQ(hurdle.name, std::to_string(i));
    EXPECT_EQ(hurdle.transform().position(), spawner->spawnPoints[i]->transform().position());
  }
  const GameObject& finish = ChildOf(parent, 10);
  EXPECT_EQ(finish.name, std::string(FinishLineName));
  // The last point is at (0, 0, 100), so the finish line sits 2 units further along both x and z.
  EXPECT_EQ(finish.transform().position(), engine::Vector3(2, 0, 102));
  spawner->ClearCourse();
  world.Step();
  EXPECT_EQ(parent.transform().childCount(), 0);
}

// The fixture's spawner has already laid a full course in training mode, so that is cleared first.
// A second spawner with the same prefabs, points and parent then starts with the mode off, and
// whatever it adds is all the parent holds.
TEST_F(CourseTest, OutsideTrainingModeOnlyTheFinishLineIsBuilt) {
  spawner->ClearCourse();
  world.Step();
  PlayerPrefs::SetInt(game::TrainingModeKey, 0);
  GameObject& object = Node("SecondSpawner");
  auto& second = object.AddComponent<TrainingHurdleSpawner>();
  second.hurdlePrefabs = spawner->hurdlePrefabs;
  second.spawnPoints = spawner->spawnPoints;
  second.courseParent = spawner->courseParent;
  world.Step();
  const GameObject& parent = *engine::GameObject::Find(CourseParentName);
  ASSERT_EQ(parent.transform().childCount(), 1);
  EXPECT_EQ(ChildOf(parent, 0).name, std::string(FinishLineName));
}

// The kinds follow the seeded draws, each one on its own: some seed gives ten of one kind.
TEST_F(CourseTest, EachHurdleKindIsDrawnOnItsOwn) {
  bool tenAlike = false;
  for (int seed = 0; seed < 200000 && !tenAlike; ++seed) {
    engine::Random::InitState(seed);
    const int first = engine::Random::Range(0, 3);
    // The first draw counts as one, and the loop stops at a different kind or at ten in a row. The
    // search ends at the first seed that reaches ten.
    int same = 1;
    while (same < 10 && engine::Random::Range(0, 3) == first) ++same;
    tenAlike = same == 10;
  }
  EXPECT_TRUE(tenAlike);
}

TEST_F(CourseTest, EnteringACommandTriggerWritesItsCommandOnlyInTrainingMode) {
  const std::pair<std::string_view, int> rows[] = {
      {TrotCommandTag, 3}, {JumpName, 2}, {game::MoveStateSuffix, 1}};
  for (const auto& [tag, command] : rows) {
    trigger->OnTriggerEnter(Volume(tag, "4"));
    EXPECT_EQ(PlayerPrefs::GetInt(CourseCommandKey), command) << tag;
    EXPECT_EQ(PetRouteMoverAlt::lastTriggerName, "4");
    EXPECT_FALSE(ClampedSmoothFollow::viewA);
    EXPECT_TRUE(ClampedSmoothFollow::viewB);
  }
  // The key is deleted so that the 0 read below shows that nothing was written; otherwise the last
  // row's 1 would still be there.
  PlayerPrefs::DeleteKey(CourseCommandKey);
  PlayerPrefs::SetInt(game::TrainingModeKey, 0);
  trigger->OnTriggerEnter(Volume(JumpName, "5"));
  EXPECT_EQ(PlayerPrefs::GetInt(CourseCommandKey), 0);
}

// The command and all four step flags start in the opposite state, so the checks show that the
// exit itself resets them. The volume's name "3" becomes `lastHurdle`.
TEST_F(CourseTest, LeavingACommandTriggerClearsTheCommandAndRearmsTheStepFlags) {
  PlayerPrefs::SetInt(CourseCommandKey, 2);
  PetRouteMoverAlt::stepFlags = {false, false, false, false};
  trigger->OnTriggerExit(Volume(JumpName, "3"));
  EXPECT_EQ(PlayerPrefs::GetInt(CourseCommandKey), 0);
  EXPECT_EQ(PetRouteMoverAlt::stepFlags, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(trigger->lastHurdle, 3);

  // A name that is not a number: the same effects, then the error; the hurdle stays.
  PlayerPrefs::SetInt(CourseCommandKey, 2);
  PetRouteMoverAlt::stepFlags = {false, false, false, false};
  EXPECT_THROW(trigger->OnTriggerExit(Volume(JumpName, "x")), engine::FormatError);
  EXPECT_EQ(PlayerPrefs::GetInt(CourseCommandKey), 0);
  EXPECT_EQ(PetRouteMoverAlt::stepFlags, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, JumpName));
  EXPECT_EQ(trigger->lastHurdle, 3);
}

TEST_F(CourseTest, LeavingACheckpointCountsTheHurdleHidesItsPassedPartAndPlacesAMarker) {
  // All three requests are raised beforehand, since the pass is expected to lower them.
  MainGameController::uiRequestA = MainGameController::uiRequestB = MainGameController::uiRequestC = true;
  PassHurdle(2);
  EXPECT_EQ(PetRouteMoverAlt::stepCount, 1);
  EXPECT_FALSE(MainGameController::uiRequestA || MainGameController::uiRequestB ||
               MainGameController::uiRequestC);
  EXPECT_TRUE(ClampedSmoothFollow::viewA);
  EXPECT_FALSE(ClampedSmoothFollow::viewB);
  EXPECT_FALSE(ChildOf(ChildOf(*engine::GameObject::Find(CourseParentName), 2), 1).activeSelf());
  // Hurdle 2 is the first one passed, so its own part is hidden, but the marker goes into slot 0
  // at spawn point 0. The marker's place goes by the number of hurdles counted, not by the
  // hurdle's number.
  ASSERT_TRUE(TrainingCourseTrigger::markers[0]);
  EXPECT_EQ(TrainingCourseTrigger::markers[0]->transform().position(),
            spawner->spawnPoints[0]->transform().position());
  // The marker is turned so that its forward axis points straight up.
  EXPECT_EQ(TrainingCourseTrigger::markers[0]->transform().forward(), engine::Vector3::up);
  int plays = 0;
  // Each matching entry adds 1, as the condition converts to 0 or 1. Filtering by object name
  // keeps other sounds out of the count.
  for (const auto& entry : engine::AudioLog::Entries())
    plays += entry.kind == engine::AudioLogKind::Play && entry.objectName == CheckpointSoundName;
  EXPECT_EQ(plays, 1);
}

// The dog turning back leaves the same checkpoint twice: it counts once.
TEST_F(CourseTest, ACheckpointLeftTwiceCountsOnce) {
  PassHurdle(0);
  // No command volume was left in between, so the recorded hurdle is still 0 and this exit,
  // despite its different volume name, must not raise the count. Hurdle 1 afterwards brings it to
  // 2.
  trigger->OnTriggerExit(Volume(CheckpointTag, "Again"));
  EXPECT_EQ(PetRouteMoverAlt::stepCount, 1);
  PassHurdle(1);
  EXPECT_EQ(PetRouteMoverAlt::stepCount, 2);
}

// Seven of ten is incomplete, so the result panel is up as soon as the line is crossed and nothing
// is left scheduled on the trigger.
TEST_F(CourseTest, AFinishWithSevenCheckpointsShowsTheIncompleteResultAndNoAdvertisement) {
  for (int n = 0; n < 7; ++n) PassHurdle(n);
  Finish();
  EXPECT_EQ(TextOf(ChildOf(Result(), 0)), std::string(CourseFailedText));
  EXPECT_EQ(TextOf(ChildOf(Result(), 1)),
            std::string(CourseFailedLinePrefix) + "7" + std::string(ResultLineSuffix));
  EXPECT_TRUE(Result().activeSelf());
  EXPECT_TRUE(AnimatorOf(Result()).GetBool(game::TaskBoolB));
  EXPECT_FALSE(trigger->IsInvoking());
  EXPECT_FALSE(PetRouteMoverAlt::routeDone);
  // Three seconds is longer than the delay a complete finish uses, so a wrongly scheduled
  // advertisement would have been shown by now.
  world.RunFor(3.0);
  EXPECT_EQ(KitCalls("Interstitial.Show"), 0);
}

TEST_F(CourseTest, ACompleteFinishShowsOneAdvertisementAndTheResultTwoSecondsLater) {
  for (int n = 0; n < 10; ++n) PassHurdle(n);
  // Taken before the finish, so the later check counts just the request that follows the shown
  // advertisement.
  const int requests = KitCalls("Interstitial.Load");
  Finish();
  EXPECT_TRUE(PetRouteMoverAlt::routeDone);
  EXPECT_EQ(AnimatorOf(*dog).currentStateName(), kDog + std::string(FinishStateSuffix));
  EXPECT_FALSE(ChildOf(ChildOf(*dog, 11), 1).GetComponent<TaskFlag>()->raised);
  EXPECT_TRUE(ClampedSmoothFollow::viewC);
  // Stops just short of the two-second delay to show that the advertisement does not come early.
  world.RunFor(1.9);
  EXPECT_EQ(KitCalls("Interstitial.Show"), 0);
  // The second crossing happens at 1.9 seconds. Had it scheduled its own show, that would fall due
  // at about 3.9, inside the 4.4 seconds run in total, so a single logged show means the repeat
  // was ignored.
  Finish();  // crossing the line again
  world.RunFor(2.5);
  EXPECT_EQ(KitCalls("Interstitial.Show"), 1);
  EXPECT_EQ(KitCalls("Interstitial.Load"), requests + 1);
  EXPECT_TRUE(MainGameController::interstitialDone);
  EXPECT_EQ(TextOf(ChildOf(Result(), 0)), "10" + std::string(ResultCountSuffix));
  EXPECT_TRUE(Result().activeSelf());
}

TEST_F(CourseAdsRemovedTest, WithAdvertisementsRemovedTheResultComesWithoutOne) {
  for (int n = 0; n < 10; ++n) PassHurdle(n);
  const int requests = KitCalls("Interstitial.Load");
  Finish();
  world.RunFor(2.5);
  EXPECT_EQ(KitCalls("Interstitial.Show"), 0);
  EXPECT_EQ(KitCalls("Interstitial.Load"), requests);
  // The flag is set even though no advertisement was shown: it marks that this stage is over, and
  // the result still appears.
  EXPECT_TRUE(TrainingCourseTrigger::adShown);
  EXPECT_EQ(TextOf(ChildOf(Result(), 0)), "10" + std::string(ResultCountSuffix));
}

// Only one marker is placed, yet the log must hold an entry for index 9, so the clearing goes
// through the unfilled slots too.
TEST_F(CourseTest, ClearMarkersLogsEachIndexAndDestroysThePlacedMarkers) {
  PassHurdle(0);
  trigger->ClearMarkers();
  world.Step();
  EXPECT_FALSE(TrainingCourseTrigger::markers[0]);
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, "10" + std::string(MarkerLogSeparator) + "9"));
}

// The training's end hides the course and the next training shows it again: the course starts
// over with new hurdles, nothing counted, no result up and every guard armed.
TEST_F(CourseTest, ACourseShownAgainStartsOverWithNewHurdlesAndNothingCounted) {
  for (int n = 0; n < 10; ++n) PassHurdle(n);
  Finish();
  // Command 2 makes the mover play the jump and drop its guard, which gives the later check of a
  // rearmed guard something to prove.
  PlayerPrefs::SetInt(CourseCommandKey, 2);
  alt->Update();  // the jump plays: its guard is down
  ASSERT_FALSE(PetRouteMoverAlt::stepFlags[PetRouteMoverAlt::kJump]);
  ASSERT_TRUE(PetRouteMoverAlt::routeDone);
  // Keeps hold of a hurdle from the first run, so the test can tell that it was destroyed and not
  // reused.
  const Ref<GameObject> oldHurdle(ChildOf(alt->gameObject(), 0));
  // The mover and the spawner sit on separate objects, so both must be hidden and shown for the
  // course to restart.
  for (GameObject* course : {&alt->gameObject(), &spawner->gameObject()}) course->SetActive(false);
  world.Step();
  for (GameObject* course : {&alt->gameObject(), &spawner->gameObject()}) course->SetActive(true);
  // No frame has run since the objects were shown, so everything checked up to the next step must
  // be reset by the activation itself.
  EXPECT_EQ(PetRouteMoverAlt::stepCount, 0);
  EXPECT_FALSE(PetRouteMoverAlt::routeDone);
  EXPECT_TRUE(PetRouteMoverAlt::stepFlags[PetRouteMoverAlt::kJump]);
  EXPECT_FALSE(Result().activeSelf());
  // An exact comparison works here because no frame has yet taken time off the countdown.
  EXPECT_EQ(alt->countdown, 4.5f);
  EXPECT_TRUE(alt->countdownLabel->gameObject().activeSelf());
  EXPECT_EQ(alt->countdownLabel->text, "");
  world.Step();
  EXPECT_FALSE(oldHurdle);
  // Eleven children means ten new hurdles and one finish line; if the old course had stayed there
  // would be 22.
  EXPECT_EQ(alt->gameObject().transform().childCount(), 11);
  EXPECT_EQ(ChildOf(alt->gameObject(), 10).name, std::string(FinishLineName));
  world.RunFor(2.1);
  EXPECT_TRUE(alt->courseExtras->activeSelf());
}

// A course's trigger starts with a new dog: no command given, none of the last course's markers.
TEST_F(CourseTest, ANewTriggerStartsWithNoCommandAndNoMarkersOfTheLastCourse) {
  // The marker is placed by the fixture's own trigger. The marker slots are static, so a trigger
  // on another dog can reach and destroy it.
  PassHurdle(0);
  const Ref<GameObject> marker = TrainingCourseTrigger::markers[0];
  ASSERT_TRUE(marker);
  // A command and three requests are left over on purpose, as if the last course had stopped
  // midway.
  PlayerPrefs::SetInt(CourseCommandKey, 3);
  MainGameController::uiRequestA = MainGameController::uiRequestB = MainGameController::uiRequestC = true;
  Node("NextDog").AddComponent<TrainingCourseTrigger>();
  world.StepFrames(2);
  EXPECT_FALSE(marker);
  // The key must be gone altogether; a stored 0 would not pass.
  EXPECT_FALSE(PlayerPrefs::HasKey(CourseCommandKey));
  EXPECT_FALSE(MainGameController::uiRequestA || MainGameController::uiRequestB ||
               MainGameController::uiRequestC);
}

}  // namespace
}  // namespace tasks::testing
