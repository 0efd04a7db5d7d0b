#pragma once
// Stand-in for the multi-touch kit, built on the platform's touches (Input::touches()).
//
// The kit tracks one Finger per touch from its frame update (run by the "kits" service at the
// start of every frame, after the input snapshot):
//   a touch appears      a new finger: its start and last positions are where it is (for a touch
//                        first seen already moving: where it was before that move); it started
//                        over the user interface when the GUI hit test says so at its start.
//   the touch goes on    last position = the previous frame's position; age grows by the touch's
//                        delta time (unscaled seconds).
//   the touch ends       OnFingerUp is raised once with the finger (up = true, screenPosition
//                        where it lifted), then the finger is gone. A canceled touch, or one that
//                        vanishes without an end, is dropped without an event.
// Lifted fingers are never in GetFingers. Positions are screen pixels, origin bottom-left, y up.
// Only the finger events are written to the kit log (Events()); the per-frame queries are not.

#include <functional>
#include <vector>

#include "platform/math/vector.h"
#include "platform/object/object.h"
#include "platform/render/camera.h"
#include "platform/runtime/event.h"

namespace engine::touchkit {

struct Finger {
  int index = 0;                  // the touch's finger id
  Vector2 startScreenPosition{};  // where it went down
  Vector2 lastScreenPosition{};   // in the previous frame
  Vector2 screenPosition{};       // now; for a finished gesture, where it lifted
  float age = 0;                  // unscaled seconds since it went down
  int tapCount = 0;               // the platform's tap count
  bool startedOverGui = false;
  bool up = false;  // lifted this frame: true only in OnFingerUp

  // Pixels from where it went down to where it is (or lifted): the swipe of a finished gesture.
  [[nodiscard]] Vector2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }
  // Pixels moved since the previous frame.
  [[nodiscard]] Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

class TouchKit {
 public:
  TouchKit() = delete;

  // Once per finished gesture, from the kit's frame update; each raise is guarded. Subscribers
  // add themselves in OnEnable and remove themselves in OnDisable.
  static inline Event<const Finger&> OnFingerUp;

  // The fingers on the screen this frame, in the order their touches appeared; without those
  // that started over the user interface when `ignoreIfStartedOverGui`; empty when
  // `requiredFingerCount` is above 0 and the number of fingers differs from it.
  [[nodiscard]] static std::vector<Finger> GetFingers(bool ignoreIfStartedOverGui,
                                                      int requiredFingerCount = 0);

  // Fills a missing camera with the main camera (stored back into `camera`); true when there is
  // a camera now.
  [[nodiscard]] static bool GetCamera(Ref<Camera>& camera);

  // Tells whether a screen point lies over the user interface; without one nothing does. The
  // host sets it to the user-interface hit test.
  static void SetGuiHitTest(std::function<bool(const Vector2& screenPoint)> hitTest);

  // The kit's frame update (the "kits" service runs it).
  static void UpdateFingers();

  // Called by ResetKitsForTests: no fingers, no handlers, no GUI hit test.
  static void ResetForTests();
};

class TouchKitGestures {
 public:
  TouchKitGestures() = delete;

  // The fingers' average screen position now / in the previous frame; zero without fingers.
  [[nodiscard]] static Vector2 GetScreenCenter(const std::vector<Finger>& fingers);
  [[nodiscard]] static Vector2 GetLastScreenCenter(const std::vector<Finger>& fingers);

  // The average over the fingers of world(now) - world(previous frame), each screen point turned
  // into a world point `distance` world units in front of the camera (none: the main camera).
  // Zero without fingers or without a camera.
  [[nodiscard]] static Vector3 GetWorldDelta(const std::vector<Finger>& fingers, Ref<Camera> camera,
                                             float distance);

  // With two or more fingers: their average distance from their centre in the previous frame
  // divided by the same distance now (below 1 when they spread apart, above 1 when they close);
  // 1 while either distance is zero. Without a pinch: 1, or with a non-zero sensitivity and the
  // wheel scrolled this frame, 1 + sensitivity for a scroll up and 1 - sensitivity for a scroll
  // down.
  [[nodiscard]] static float GetPinchScale(const std::vector<Finger>& fingers, float wheelSensitivity = 0.0f);
};

}  // namespace engine::touchkit
