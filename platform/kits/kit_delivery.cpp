#include "platform/kits/kit_delivery.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/loop/guard.h"

namespace engine::detail {
namespace {

struct Delivery {
  std::int64_t dueFrame;
  std::function<void()> deliver;
};

struct DeliveryQueue {
  std::int64_t frame = 0;
  std::vector<Delivery> pending;  // in queue order
};

DeliveryQueue& Queue() {
  static DeliveryQueue queue;
  return queue;
}

}  // namespace

void QueueKitDelivery(int frames, std::function<void()> deliver) {
  DeliveryQueue& queue = Queue();
  queue.pending.push_back({queue.frame + std::max(frames, 1), std::move(deliver)});
}

void RunKitDeliveries() {
  DeliveryQueue& queue = Queue();
  const std::int64_t now = ++queue.frame;
  std::vector<Delivery> due;
  auto later = std::stable_partition(queue.pending.begin(), queue.pending.end(),
                                     [now](const Delivery& d) { return d.dueFrame <= now; });
  std::move(queue.pending.begin(), later, std::back_inserter(due));
  queue.pending.erase(queue.pending.begin(), later);
  for (Delivery& d : due) Guarded(d.deliver);
}

std::int64_t KitFrame() { return Queue().frame; }

void ResetKitDeliveries() { Queue() = DeliveryQueue{}; }

}  // namespace engine::detail
