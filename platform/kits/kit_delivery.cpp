/*
 * Holds kit results until both their frame and their time have come. QueueKitDelivery stamps each
 * with a due frame and time, and RunKitDeliveries advances the frame count and runs what is due.
 */
#include "platform/kits/kit_delivery.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/loop/guard.h"

namespace engine::detail {
namespace {

struct Delivery {
  std::int64_t dueFrame;
  double dueTime;  // unscaled seconds
  std::function<void()> deliver;
};

double Now() {
  const Engine* engine = Engine::TryCurrent();
  return engine ? engine->time().unscaledTime : 0.0;
}

struct DeliveryQueue {
  std::int64_t frame = 0;
  std::vector<Delivery> pending;  // in queue order
};

DeliveryQueue& Queue() {
  static DeliveryQueue queue;
  return queue;
}

}  // namespace

void QueueKitDelivery(int frames, std::function<void()> deliver, double seconds) {
  DeliveryQueue& queue = Queue();
  const double wait = seconds > 0.0 ? seconds : 0.0;  // NaN waits no time
  // Queued in kit frame 5 with frames = 2, a result is due in frame 7; 0 or a negative count makes
  // it frame 6.
  queue.pending.push_back({queue.frame + std::max(frames, 1), Now() + wait, std::move(deliver)});
}

void RunKitDeliveries() {
  DeliveryQueue& queue = Queue();
  const std::int64_t now = ++queue.frame;
  // Frame times are sums of float steps: a result due within this much of now is due.
  const double time = Now() + 1e-6;
  std::vector<Delivery> due;
  // The stable partition keeps queue order on both sides. Due results move to a list of their own
  // before any runs, because a callback may queue more and so reallocate pending.
  auto later = std::stable_partition(
      queue.pending.begin(), queue.pending.end(),
      [now, time](const Delivery& d) { return d.dueFrame <= now && d.dueTime <= time; });
  std::move(queue.pending.begin(), later, std::back_inserter(due));
  queue.pending.erase(queue.pending.begin(), later);
  for (Delivery& d : due) Guarded(d.deliver);
}

std::int64_t KitFrame() { return Queue().frame; }

void ResetKitDeliveries() { Queue() = DeliveryQueue{}; }

}  // namespace engine::detail
