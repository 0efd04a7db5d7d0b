/*
 * Checks that a method table turns a name into a callable entry and that the entry judges a
 * message argument by its type. A derived script's table links to its base's table, so a name it
 * lacks is looked up there. The calls leave notes in a shared journal, whose order and text show
 * which method really ran.
 */
#include "platform/object/method_table.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;

class LoudRecorder : public Recorder {
 public:
  ENGINE_COMPONENT(LoudRecorder)
  using Recorder::Recorder;
  void Ping2() { Note("Ping2"); }
  void Shout() { Note("Shout"); }
  const MethodTable& Methods() const override {
    // Built once, on the first call, and shared by all instances. "Ping" is bound to Ping2 to hide
    // the base entry of that name, while "Take" is left to the base table.
    static const MethodTable table = MethodTable::Of<LoudRecorder>(&Recorder::Table())
                                         .Add("Ping", &LoudRecorder::Ping2)
                                         .Add("Shout", &LoudRecorder::Shout);
    return table;
  }
};

TEST(MethodTable, FindsOwnEntriesBeforeTheBaseTables) {
  Journal journal;
  testing::HeadlessWorld world;
  auto& loud = world.Create("L").AddComponent<LoudRecorder>(&journal);
  // Drops anything noted while the component was being added, so the comparison sees just the
  // three calls.
  journal.clear();
  const MethodTable& table = loud.Methods();
  table.Find("Ping")->call(loud, MessageArg{});
  table.Find("Shout")->call(loud, MessageArg{});
  table.Find("Take")->call(loud, MessageArg(5));
  EXPECT_EQ(table.Find("Missing"), nullptr);
  EXPECT_EQ(journal, (Journal{"L.Ping2", "L.Shout", "L.Take 5"}));
}

TEST(MethodTable, ArgumentsMustMatchTheParameterTypeExactly) {
  const MethodEntry* take = Recorder::Table().Find("Take");
  const MethodEntry* ping = Recorder::Table().Find("Ping");
  const MethodEntry* say = Recorder::Table().Find("Say");
  // Stops here if a name is not found, as the cases below dereference all three entries.
  ASSERT_TRUE(take && ping && say);
  struct Case {
    const MethodEntry* entry;
    bool withInt, withFloat, withText, without;
  } cases[] = {
      {take, true, false, false, false},
      {say, false, false, true, false},
      {ping, true, true, true, true},  // a method without a parameter takes any call
  };
  for (const auto& c : cases) {
    // No numeric conversion takes place: Take accepts 3 but refuses 3.0f, and an empty argument
    // does not stand in for a missing int.
    EXPECT_EQ(c.entry->Accepts(MessageArg(3)), c.withInt) << c.entry->name;
    EXPECT_EQ(c.entry->Accepts(MessageArg(3.0f)), c.withFloat) << c.entry->name;
    EXPECT_EQ(c.entry->Accepts(MessageArg("text")), c.withText) << c.entry->name;
    EXPECT_EQ(c.entry->Accepts(MessageArg{}), c.without) << c.entry->name;
  }
}

}  // namespace
}  // namespace engine
