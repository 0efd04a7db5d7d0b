// Persistent calls by method name and code listeners of the user interface's event lists.
#include "platform/ui/ui_event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/object/prefab.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// A scene script whose handlers the event lists call by name.
class Menu : public Script {
 public:
  ENGINE_COMPONENT(Menu)

  explicit Menu(Journal* j) : journal(j) {}
  // Borrowed from the fixture, which declares its journal before the world; the world and its
  // scripts are therefore destroyed first.
  Journal* journal;

  void OnPlayPressed() { journal->push_back("OnPlayPressed"); }
  void SelectPet(int slot) { journal->push_back("SelectPet " + std::to_string(slot)); }
  void BuyOffer(std::string offer) { journal->push_back("BuyOffer " + offer); }
  // std::to_string prints a float with six decimals, so 0.5 is journaled as 0.500000.
  void SetVolume(float volume) { journal->push_back("SetVolume " + std::to_string(volume)); }
  void SetMuted(bool muted) { journal->push_back(muted ? "SetMuted true" : "SetMuted false"); }
  // Stands for a handler that fails halfway; the exception must end as a log line and not leave
  // Invoke.
  void Fail() { throw MissingReferenceError("the panel is gone"); }

  // Maps the names that event lists may call to the member functions. The static local is built
  // once, on the first call, and shared by all menus. A handler left out of this chain is reported
  // as a missing method even though the class has it.
  static const MethodTable& Table() {
    static const MethodTable table = MethodTable::Of<Menu>()
                                         .Add("OnPlayPressed", &Menu::OnPlayPressed)
                                         .Add("SelectPet", &Menu::SelectPet)
                                         .Add("BuyOffer", &Menu::BuyOffer)
                                         .Add("SetVolume", &Menu::SetVolume)
                                         .Add("SetMuted", &Menu::SetMuted)
                                         .Add("Fail", &Menu::Fail);
    return table;
  }
  // Lets an event list that holds a plain component reach the table of the actual class.
  const MethodTable& Methods() const override { return Table(); }
};

class UiEventTest : public UiTest {
 protected:
  // Writes to the same journal as the tests' listeners, so one list shows the order in which both
  // kinds of call ran.
  Menu& menu = world.Create("Menu").AddComponent<Menu>(&journal);
};

TEST_F(UiEventTest, PersistentCallsWithEachArgumentKindThenListenersInOrder) {
  UiEvent<> click;
  click.AddPersistentCall(menu, "OnPlayPressed");
  click.AddPersistentCall(menu, "SelectPet", 3);
  click.AddPersistentCall(menu, "BuyOffer", std::string("offer2"));
  click.AddPersistentCall(menu, "BuyOffer", "offer3");  // a literal is a string, not a bool
  click.AddPersistentCall(menu, "SetVolume", 0.5f);
  click.AddPersistentCall(menu, "SetMuted", true);
  click.AddListener([&] { journal.push_back("listener"); });
  click.Invoke();
  EXPECT_THAT(journal, ElementsAre("OnPlayPressed", "SelectPet 3", "BuyOffer offer2", "BuyOffer offer3",
                                   "SetVolume 0.500000", "SetMuted true", "listener"));
  // Counts the persistent calls only; the listener is the seventh entry in the journal but not
  // part of this number.
  EXPECT_EQ(click.GetPersistentEventCount(), 6);
  EXPECT_EQ(click.GetPersistentMethodName(1), "SelectPet");
  EXPECT_EQ(click.GetPersistentTarget(0), Ref<Component>(menu));
  // Indices run from 0 to 5, so 6 is the first one past the end.
  EXPECT_THROW((void)click.GetPersistentMethodName(6), IndexOutOfRangeError);
}

TEST_F(UiEventTest, BrokenCallsAreErrorLinesAndTheOthersStillRun) {
  UiEvent<> click;
  click.AddPersistentCall(menu, "OnPlayPresed");      // misspelt
  click.AddPersistentCall(menu, "SelectPet", "two");  // wants an int
  click.AddPersistentCall(menu, "OnPlayPressed", 1);  // takes no argument
  click.AddPersistentCall(menu, "SelectPet");         // the event has no argument to give
  click.AddPersistentCall(menu, "Fail");              // throws
  click.AddPersistentCall(nullptr, "OnPlayPressed");  // no target
  click.AddPersistentCall(menu, "SelectPet", 7);
  // A throwing listener is caught on its own, so the one added after it still runs.
  click.AddListener([] { throw InvalidCastError("not a pet"); });
  click.AddListener([&] { journal.push_back("listener"); });

  click.Invoke();
  EXPECT_THAT(journal, ElementsAre("SelectPet 7", "listener"));
  const auto& log = world.log();
  // One line per failure: the five broken calls on the menu, the call without a target and the
  // throwing listener. The good SelectPet call adds none.
  EXPECT_EQ(log.Count(LogLevel::Error), 7u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'OnPlayPresed': Menu (Menu) has no such method"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "the method takes an int argument, the call gives a string argument"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the method takes no argument, the call gives an int argument"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the method takes an int argument, the call gives no argument"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MissingReferenceError: the panel is gone"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'OnPlayPressed': its target is missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "InvalidCastError: not a pet"));
}

// A call is resolved when it is wired; a name its target lacks is one warning, given when the
// build that wired it ends, and the error line at each Invoke as before.
TEST_F(UiEventTest, AMethodTheTargetLacksIsAWarningWhenTheBuildEnds) {
  UiEvent<> click;
  std::size_t warningsInsideTheBuild = 0;
  // The function runs inside Instantiate, which makes the wiring in it part of a build.
  const Prefab wired{"Wired", [&]() -> GameObject& {
                       click.AddPersistentCall(menu, "OnPlayPresed");
                       click.AddPersistentCall(menu, "OnPlayPressed");
                       // Taken while the build is still running, to show that the warning is held
                       // back until it ends.
                       warningsInsideTheBuild = world.log().Count(LogLevel::Warning);
                       return GameObject::Create("Wired");
                     }};
  Object::Instantiate(wired);
  EXPECT_EQ(warningsInsideTheBuild, 0u);
  EXPECT_EQ(world.log().Count(LogLevel::Warning, "'OnPlayPresed': Menu (Menu) has no such method"), 1u);
  // The total is also 1, so the correctly spelt name wired beside it raised no warning.
  EXPECT_EQ(world.log().Count(LogLevel::Warning), 1u);

  click.Invoke();
  EXPECT_THAT(journal, ElementsAre("OnPlayPressed"));
  // Invoke reports the bad name again as an error, while the other call still runs.
  EXPECT_EQ(world.log().Count(LogLevel::Error, "'OnPlayPresed': Menu (Menu) has no such method"), 1u);
}

TEST_F(UiEventTest, ADestroyedTargetIsAnErrorLineAtInvoke) {
  UiEvent<> click;
  click.AddPersistentCall(menu, "OnPlayPressed");
  // Destroys the whole object and the menu with it. The call stays in the list, and its target
  // then reads as missing instead of being called.
  Object::DestroyImmediate(Ref<Object>(menu.gameObject()));
  click.Invoke();
  EXPECT_EQ(world.log().Count(LogLevel::Error, "its target is missing"), 1u);
}

TEST_F(UiEventTest, TheEventArgumentGoesToAMethodOfItsTypeOrOneWithout) {
  UiEvent<float> changed;
  changed.AddPersistentCall(menu, "SetVolume");      // takes the value
  changed.AddPersistentCall(menu, "OnPlayPressed");  // takes nothing: the value is dropped
  // The float is not converted: this call becomes an error line, and the calls after it still run.
  changed.AddPersistentCall(menu, "SelectPet");      // an int method cannot take a float
  changed.AddPersistentCall(menu, "SelectPet", 4);   // a fixed argument ignores the event's
  // A value the event never sends, so reading 0.25 afterwards proves that the listener ran.
  float heard = -1;
  changed.AddListener([&](float v) { heard = v; });
  changed.Invoke(0.25f);
  EXPECT_THAT(journal, ElementsAre("SetVolume 0.250000", "OnPlayPressed", "SelectPet 4"));
  EXPECT_EQ(heard, 0.25f);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error,
                                   "the method takes an int argument, the call gives a float argument"));
}

TEST_F(UiEventTest, ListenerChangesDuringInvokeTakeEffectNextTime) {
  UiEvent<> click;
  click.AddPersistentCall(menu, "OnPlayPressed");
  // Changes the list while Invoke is going through it. The listener added here does not run in
  // this round, and the removal that follows takes out both it and the running one.
  click.AddListener([&] {
    journal.push_back("first");
    click.AddListener([&] { journal.push_back("added"); });
    click.RemoveAllListeners();
  });
  click.Invoke();
  EXPECT_THAT(journal, ElementsAre("OnPlayPressed", "first"));
  journal.clear();
  click.Invoke();  // RemoveAllListeners left the persistent call
  EXPECT_THAT(journal, ElementsAre("OnPlayPressed"));
  // Neither the first listener nor the added one survived, which is why the second Invoke journals
  // the persistent call alone.
  EXPECT_EQ(click.listenerCount(), 0);
}

}  // namespace
}  // namespace engine::testing
