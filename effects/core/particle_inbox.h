#pragma once
// A system's inbox: particles that other systems (or its own events) ask it to emit. Any thread
// may post; the manager takes everything on the main thread once per frame and emits it sorted by
// sender, then by the order the sender posted in, so the result never depends on which worker
// finished first. A posted particle is emitted in the next frame: an event chain moves one hop
// per frame and cannot recurse. Nor can it multiply without bound: a frame carries out at most
// as many emission requests as the target has particles (more would only overwrite each other in
// its pool); the later ones in drain order are dropped.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace effects {

// What the main thread does with a request: the emission operation of the same name.
enum class EmitRequestKind : std::uint8_t {
  EmitParticle,
  Emit,
  EmitBurst,
  EmitBurstDirect,
  EmitBurstAt,
  SetEmit
};

struct EmitRequest {
  engine::Vector3 position;  // a burst's lowest position (EmitBurstAt) or its position
  engine::Vector3 velocity;  // a burst's lowest velocity
  engine::Color32 color;
  int sender = 0;              // the sending system's creation number
  std::uint64_t sequence = 0;  // the sender's post counter
  EmitRequestKind kind = EmitRequestKind::EmitParticle;
  int count = 0;  // a burst's particles; SetEmit: 1 to switch emission on, 0 off
  engine::Vector3 positionMax;
  engine::Vector3 velocityMax;
};

struct InboxBatch {
  std::vector<EmitRequest> requests;  // in drain order
  std::size_t dropped = 0;            // emission requests left out
};

class ParticleInbox {
 public:
  void Post(const EmitRequest& request);
  // Everything posted so far, in drain order (sender, then sequence), but no more than
  // `mostEmissions` requests that emit: the later ones are dropped and counted. A SetEmit request
  // always comes through. The inbox is empty after.
  [[nodiscard]] InboxBatch TakeAll(std::size_t mostEmissions);
  [[nodiscard]] bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<EmitRequest> requests_;
};

}  // namespace effects
