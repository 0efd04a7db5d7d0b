/*
 * Drives scene changes through a headless world and checks what survives, what is destroyed and in
 * which order callbacks run. The fixture registers two scene builders whose objects carry
 * recorders, and these write callback names into one shared journal. A load asked of SceneManager
 * is only a request: the following step finishes its frame, tears the old scene down and then runs
 * the new scene's builder. The tests clear the journal before that step and compare it afterwards.
 */
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "platform/loop/time.h"
#include "platform/testing/headless_world.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::AddRecorder;
using testing::HeadlessWorld;
using testing::Journal;
using testing::Recorder;

int loadsOfMenu = 0;  // a static: survives scene loads

class ScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneRegistry::Clear();
    loadsOfMenu = 0;
    // Registration order sets the build index: Loading gets 0 and Menu gets 1, which the loads by
    // index below depend on.
    SceneRegistry::Register("Loading", [this] { AddRecorder(GameObject::Create("Splash"), journal); });
    SceneRegistry::Register("Menu", [this] {
      ++loadsOfMenu;
      AddRecorder(GameObject::Create("MenuRoot"), journal);
    });
  }
  // The builders capture this fixture, so they must leave the static registry before it is
  // destroyed.
  void TearDown() override { SceneRegistry::Clear(); }
  // Being a fixture member, it outlives the world local to a test, whose recorders write into it.
  Journal journal;
};

TEST_F(ScenesTest, LoadingWaitsForTheEndOfTheFrameAndKeepsSurvivors) {
  HeadlessWorld world;
  ASSERT_TRUE(world.LoadScene("Loading"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  GameObject& ads = world.Create("AdManager");
  Object::DontDestroyOnLoad(ads);
  Ref<Recorder> keeper(AddRecorder(ads, journal));
  // Uses up the first-frame Start of both recorders, so the journal compared below begins with
  // Update.
  world.Step(0.001f);
  journal.clear();

  SceneManager::LoadScene("Menu");
  SceneManager::LoadScene("Menu");  // repeated in one frame: harmless
  EXPECT_TRUE(GameObject::Find("Splash")) << "nothing changes before the end of the frame";
  world.Step(0.001f);
  // AdManager gets no OnDisable or OnDestroy because it survives the load. MenuRoot wakes in the
  // same step, but its Start and Update wait for a later frame.
  EXPECT_EQ(journal,
            (Journal{"Splash.Update", "AdManager.Update", "Splash.LateUpdate", "AdManager.LateUpdate",
                     "Splash.OnDisable", "Splash.OnDestroy", "MenuRoot.Awake", "MenuRoot.OnEnable"}));
  EXPECT_FALSE(GameObject::Find("Splash"));
  EXPECT_TRUE(keeper);
  EXPECT_EQ(loadsOfMenu, 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
}

class Reloader : public Script {
 public:
  ENGINE_COMPONENT(Reloader)
  void Later() { ++calls; }
  int calls = 0;
  // Invoke takes a method by name, and this table is what ties the string "Later" to the member
  // function.
  static const MethodTable& Table() {
    static const MethodTable t = MethodTable::Of<Reloader>().Add("Later", &Reloader::Later);
    return t;
  }
  const MethodTable& Methods() const override { return Table(); }
};

TEST_F(ScenesTest, UnloadingDropsTheSceneObjectsInvocationsButKeepsTheSurvivors) {
  HeadlessWorld world;
  world.LoadScene("Loading");
  auto& dropped = world.Create("Dropped").AddComponent<Reloader>();
  GameObject& kept = world.Create("Kept");
  Object::DontDestroyOnLoad(kept);
  auto& survivor = kept.AddComponent<Reloader>();
  dropped.Invoke("Later", 0.5f);
  survivor.Invoke("Later", 0.5f);
  // The switch to Menu comes with the first step, well before the invocations are due at 0.5 s, so
  // both are still pending when the old scene goes.
  SceneManager::LoadScene(1);
  world.RunUntil(1.0);
  EXPECT_EQ(survivor.calls, 1);
  // The reference to the dropped component dangles by now, so its invocation can only be checked
  // through the pending count.
  EXPECT_EQ(world.engine().pendingInvocations(), 0u);
}

// Creates an object in OnDisable and another in OnDestroy, as a careless script might.
class LeavesThingsBehind : public Script {
 public:
  ENGINE_COMPONENT(LeavesThingsBehind)
  void OnDisable() override { GameObject::Create("MadeInOnDisable"); }
  void OnDestroy() override {
    GameObject& made = GameObject::Create("MadeInOnDestroy");
    GameObject::Create("ItsChild").transform().SetParent(&made.transform(), false);
  }
};

// Each destroyed instance leaves a new one that does the same, so clearing up leftovers would
// never finish without a limit.
class FillsEveryGap : public Script {
 public:
  ENGINE_COMPONENT(FillsEveryGap)
  void OnDestroy() override { GameObject::Create("Again").AddComponent<FillsEveryGap>(); }
};

TEST_F(ScenesTest, ObjectsCreatedWhileASceneUnloadsGoWithItWithAWarning) {
  HeadlessWorld world;
  world.LoadScene("Loading");
  world.Create("Careless").AddComponent<LeavesThingsBehind>();
  SceneManager::LoadScene("Menu");
  world.Step();

  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_TRUE(GameObject::Find("MenuRoot"));
  EXPECT_FALSE(GameObject::Find("MadeInOnDisable"));
  EXPECT_FALSE(GameObject::Find("MadeInOnDestroy"));
  EXPECT_FALSE(GameObject::Find("ItsChild"));
  EXPECT_TRUE(world.log().Contains(LogLevel::Warning,
                                   "'MadeInOnDisable' was created while the scene 'Loading' unloaded"));
  // Three objects were left behind but two warnings are expected: ItsChild goes with its parent
  // and isn't reported by itself.
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "was created while the scene 'Loading' unloaded"), 2u);
  world.StepFrames(2);
  EXPECT_FALSE(GameObject::Find("MadeInOnDestroy"));

  world.Create("Endless").AddComponent<FillsEveryGap>();
  SceneManager::LoadScene("Loading");
  world.Step();
  // The unload gives up with an error instead of looping, and the requested scene is still loaded.
  EXPECT_TRUE(
      world.log().Contains(LogLevel::Error, "the scene 'Menu' kept creating objects while it unloaded"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
}

TEST_F(ScenesTest, UnknownScenesAreAnErrorAndLoadNothing) {
  HeadlessWorld world;
  world.LoadScene("Loading");
  SceneManager::LoadScene("Nowhere");
  SceneManager::LoadScene(7);
  world.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loading");
  EXPECT_EQ(world.log().Count(LogLevel::Error), 2u);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
  EXPECT_FALSE(world.LoadScene("Nowhere"));
}

TEST_F(ScenesTest, TheLoadedSceneIsAtIndexZeroAndALoadByIndexWaitsForTheFrameEnd) {
  HeadlessWorld world;
  EXPECT_EQ(SceneManager::sceneCount(), 0);
  EXPECT_THROW((void)SceneManager::GetSceneAt(0), ArgumentError);
  world.LoadScene("Loading");
  ASSERT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetSceneAt(0).name, "Loading");
  EXPECT_THROW((void)SceneManager::GetSceneAt(1), ArgumentError);

  // Loading has build index 0, so this asks for index 1, which is Menu.
  SceneManager::LoadScene(SceneManager::GetSceneAt(0).buildIndex + 1);
  EXPECT_EQ(SceneManager::GetSceneAt(0).name, "Loading");
  journal.clear();
  // No step has run since Loading was loaded, so Splash still gets its Start here.
  world.Step();
  EXPECT_EQ(SceneManager::GetSceneAt(0).name, "Menu");
  // The old scene is switched off before the new one wakes.
  EXPECT_EQ(journal, (Journal{"Splash.Start", "Splash.Update", "Splash.LateUpdate", "Splash.OnDisable",
                              "Splash.OnDestroy", "MenuRoot.Awake", "MenuRoot.OnEnable"}));
}

TEST_F(ScenesTest, TheClosingStepEndsEveryBuildAndItsObjectsWakeWithTheScene) {
  HeadlessWorld world;
  int steps = 0;
  SceneRegistry::SetClosingStep([&] {
    ++steps;
    // The scene's own objects already exist when the step runs.
    EXPECT_TRUE(GameObject::Find("MenuRoot") || GameObject::Find("Splash"));
    AddRecorder(GameObject::Create("Closing"), journal);
  });
  ASSERT_TRUE(world.LoadScene("Loading"));
  SceneManager::LoadScene("Menu");
  world.Step();
  // One run for Loading and one for Menu.
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(GameObject::Find("Closing"));
  SceneRegistry::Clear();  // forgets the step too
  // Clear removed the fixture's builders as well, so Menu has to be registered again before it can
  // load.
  SceneRegistry::Register("Menu", [] {});
  ASSERT_TRUE(world.LoadScene("Menu"));
  EXPECT_EQ(steps, 2);
}

}  // namespace
}  // namespace engine
