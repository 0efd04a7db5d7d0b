#pragma once
// The kit stand-ins as an engine module.
//
// InstallKits adds the frame-start service "kits" (install it after the input snapshot, as the
// standard host does): each frame it first runs the touch kit's finger update, then delivers every
// kit result now due (kit_delivery.h), each call guarded. Calling it twice is harmless.
//
// ResetKitsForTests puts every kit back to its start state: switches to their defaults, the call
// log cleared, queued results dropped, the rewarded video and the touch kit without handlers,
// nothing cached or initialised, no fingers.
//
// Every kit call and every delivery is main-thread only.

namespace engine {

class Engine;

void InstallKits(Engine& engine);
void ResetKitsForTests();

}  // namespace engine
