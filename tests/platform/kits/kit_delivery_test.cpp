// When kit results arrive: never inside the call, in queue order, a frame later when queued while
// results are being delivered, and each delivery guarded.
#include "platform/kits/kit_delivery.h"

#include <stdexcept>

#include "platform/runtime/log.h"
#include "tests/platform/kits/kit_fixture.h"

namespace engine::testing {
namespace {

using KitDeliveryTest = KitTest;

// These tests queue callbacks with QueueKitDelivery, step the headless world and read which frame
// each one ran in. The delay is counted in frames and zero is taken as one, so nothing runs inside
// the queueing call itself. A recorder that was never restarted counts from frame 0, so "first@1"
// means the first step of the new world.
TEST_F(KitDeliveryTest, ResultsArriveAtTheStartOfALaterFrameInQueueOrder) {
  EventRecorder events;
  detail::QueueKitDelivery(2, [&] { events.Note("second"); });
  detail::QueueKitDelivery(1, [&] { events.Note("first"); });
  detail::QueueKitDelivery(0, [&] { events.Note("zero counts as one"); });
  EXPECT_TRUE(events.seen.empty());

  world.StepFrames(3);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"first@1", "zero counts as one@1", "second@2"}));
}

TEST_F(KitDeliveryTest, AResultQueuedByAHandlerWaitsForTheNextFrame) {
  EventRecorder events;
  detail::QueueKitDelivery(1, [&] {
    events.Note("outer");
    // Asked for one frame from inside frame 1, it is due in frame 2, so a handler that queues more
    // work cannot prolong the delivery it runs in.
    detail::QueueKitDelivery(1, [&] { events.Note("inner"); });
  });
  world.StepFrames(2);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"outer@1", "inner@2"}));
}

TEST_F(KitDeliveryTest, AThrowingHandlerEndsOnlyItsOwnDelivery) {
  EventRecorder events;
  detail::QueueKitDelivery(1, [] { throw std::runtime_error("handler broke"); });
  detail::QueueKitDelivery(1, [&] { events.Note("next"); });
  world.Step();
  EXPECT_EQ(events.seen, (std::vector<std::string>{"next@1"}));
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "handler broke"));
}

TEST_F(KitDeliveryTest, ResetDropsQueuedResults) {
  EventRecorder events;
  detail::QueueKitDelivery(1, [&] { events.Note("dropped"); });
  ResetKitsForTests();
  world.StepFrames(2);
  EXPECT_TRUE(events.seen.empty());
}

}  // namespace
}  // namespace engine::testing
