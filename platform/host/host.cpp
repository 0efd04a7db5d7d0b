#include "platform/host/host.h"

#include "platform/input/input_feed.h"
#include "platform/loop/time.h"

namespace engine {

Host::Host() {
  engine_.AddService(ServicePhase::FrameStart, "input", [] { InputFeed::BeginFrame(Time::unscaledDeltaTime()); });
}

}  // namespace engine
