// An event trigger wires an item's drag and end-of-drag to a controller method with a string.
#include "platform/ui/event_trigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/input_feed.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Stands in for a game controller: its two methods note their name and argument in the test's
// journal, which it borrows by pointer and doesn't own.
class Controller : public Script {
 public:
  ENGINE_COMPONENT(Controller)

  explicit Controller(Journal* j) : journal(j) {}
  Journal* journal;

  void OnDragTask(std::string item) { journal->push_back("drag " + item); }
  void OnDropTask(std::string item) { journal->push_back("drop " + item); }

  // Persistent calls name their method by string, so a method can be wired up only if it is listed
  // here under that name.
  static const MethodTable& Table() {
    static const MethodTable table = MethodTable::Of<Controller>()
                                         .Add("OnDragTask", &Controller::OnDragTask)
                                         .Add("OnDropTask", &Controller::OnDropTask);
    return table;
  }
  const MethodTable& Methods() const override { return Table(); }
};

class EventTriggerTest : public UiTest {};

TEST_F(EventTriggerTest, EveryMovementWhileHeldIsADragEventThenOneDrop) {
  AddEventSystem();
  auto& controller = world.Create("Controller").AddComponent<Controller>(&journal);
  GameObject& item = Element("CareItemA", {100, 100});
  auto& trigger = item.AddComponent<EventTrigger>();
  trigger.Get(EventTriggerType::Drag).AddPersistentCall(controller, "OnDragTask", "CareItemA");
  trigger.Get(EventTriggerType::EndDrag).AddPersistentCall(controller, "OnDropTask", "CareItemA");
  Vector2 seen;
  // Joins the Drag entry that already holds the persistent call, so both run for each drag event.
  trigger.Get(EventTriggerType::Drag).AddListener([&](const PointerEventData& e) { seen = e.position; });
  // Get was called three times for two event types, so asking again for a type returns its
  // existing entry.
  ASSERT_EQ(trigger.triggers.size(), 2u);

  ExpectFrames({
      {[] {
         InputFeed::TouchDown(0, {100, 100});
       },
       {}},
      {[] {
         // A move of 20 pixels exceeds the drag threshold, so this first move already counts as a
         // drag. The later frame without movement adds none.
         InputFeed::TouchMove(0, {120, 100});
       },
       {"drag CareItemA"}},
      {[] {
         InputFeed::TouchMove(0, {140, 100});
       },
       {"drag CareItemA"}},
      {nullptr, {}},
      {[] { InputFeed::TouchUp(0); }, {"drop CareItemA"}},
  });
  EXPECT_EQ(seen, Vector2(140, 100));
}

}  // namespace
}  // namespace engine::testing
