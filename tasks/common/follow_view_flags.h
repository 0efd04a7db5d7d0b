#pragma once
// The follow camera's viewpoint flags: each selects one camera anchor on the training dog (run
// and walk segments, hurdle segments and checkpoints, the route's end). The route movers and the
// course trigger write them; the task follow camera reads them and derives from this struct, so
// they read as ClampedSmoothFollow::viewA. Process-wide, kept across scene loads.

namespace tasks {

struct FollowViewFlags {
  static inline bool viewA = false;
  static inline bool viewB = false;
  static inline bool viewC = false;

  static void ResetViewFlags() { viewA = viewB = viewC = false; }
};

}  // namespace tasks
