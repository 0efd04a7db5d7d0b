// Kinded events: one handler type a kind, raised only by their raiser; a subscription removes
// its entry when it goes.
#include "platform/runtime/kinded_event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

enum class DoorKind { Opened, Closed };

// Declared ahead because OpenedEvent names Door as its raiser, while Door itself holds an
// OpenedEvent.
struct Door;
using OpenedEvent = KindedEvent<DoorKind::Opened, Door, const std::string&>;

struct Door {
  // One static event serves the whole program, so entries outlast the test that added them unless
  // they are removed.
  static inline OpenedEvent Opened;
  static void Open(const std::string& who) { Opened.Raise(who); }
};

struct Porter {
  std::vector<std::string> seen;
  void OnOpened(const std::string& who) { seen.push_back(who); }
};

class KindedEventTest : public ::testing::Test {
 protected:
  // Runs after the test body, when its local Porter is already gone; an entry left behind would
  // make a later raise call a dead object.
  ~KindedEventTest() override { Door::Opened.ClearForTests(); }
};

TEST_F(KindedEventTest, ASubscriptionRemovesItsEntryWhenItGoes) {
  Porter porter;
  {
    // The subscription needs a name: a discarded temporary would remove the entry at the end of
    // this statement.
    const EventSubscription held = Door::Opened.Subscribe({&porter, &Porter::OnOpened});
    EXPECT_EQ(Door::Opened.Count(), 1);
    Door::Open("cat");
  }
  EXPECT_EQ(Door::Opened.Count(), 0);
  Door::Open("dog");
  EXPECT_EQ(porter.seen, std::vector<std::string>{"cat"});
}

TEST_F(KindedEventTest, AddAndRemoveKeepTheirEntriesAndANullHandlerSubscribesNothing) {
  Porter porter;
  Door::Opened.Add({&porter, &Porter::OnOpened});
  Door::Opened.Add({&porter, &Porter::OnOpened});
  Door::Open("cat");
  // Two equal entries recorded "cat" twice; one Remove takes out one of them, so "dog" is recorded
  // once.
  Door::Opened.Remove({&porter, &Porter::OnOpened});
  Door::Open("dog");
  EXPECT_EQ(porter.seen, (std::vector<std::string>{"cat", "cat", "dog"}));

  std::optional<EventSubscription> none = Door::Opened.Subscribe({});
  EXPECT_FALSE(none->Connected());
  EXPECT_EQ(Door::Opened.Count(), 1);
}

}  // namespace
}  // namespace engine
