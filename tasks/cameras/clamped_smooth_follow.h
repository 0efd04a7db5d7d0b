#pragma once
// ClampedSmoothFollow: the camera of the training and tracking tasks. Each frame, after the
// ordinary updates, it takes the dog (child 0 of the object named PetHolderName) as its target.
// While the tracking task runs (TrackingModeKey reads 1) its position is clamped into the
// tracking box below. While the training task runs (TrainingModeKey reads 1) it looks at the dog
// and then eases a quarter of the remaining way per frame (whatever the frame rate) toward the
// viewpoint that the first set view flag picks: viewA child 5, viewB child 6, viewC child 7 of
// the first child of `anchorRig`. The route walker and the course trigger set the flags.
//
// A missing pet holder, a holder without a child, or an unset rig or missing viewpoint ends the
// frame with the runtime's missing-object error: one error line per frame.

#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"

namespace tasks {

class ClampedSmoothFollow : public engine::Script {
 public:
  ENGINE_COMPONENT(ClampedSmoothFollow)

  // The tracking box (world units).
  static constexpr float kMinimumX = 162.0f;
  static constexpr float kMaximumX = 249.7f;
  static constexpr float kMinimumY = 13.26f;
  static constexpr float kMaximumY = 13.27f;
  static constexpr float kMinimumZ = 119.0f;
  static constexpr float kMaximumZ = 127.0f;
  // The share of the remaining way covered per frame, for position and rotation.
  static constexpr float kEasingShare = 0.25f;
  // Children of the rig's first child that are the viewpoints of viewA, viewB and viewC.
  static constexpr int kViewpointChildA = 5;
  static constexpr int kViewpointChildB = 6;
  static constexpr int kViewpointChildC = 7;

  // Which viewpoint to ease toward; process-wide, kept across scenes and instances.
  static inline bool viewA = false;
  static inline bool viewB = false;
  static inline bool viewC = false;

  engine::Ref<engine::GameObject> anchorRig;  // its first child holds the viewpoints
  engine::Ref<engine::Transform> target;      // the dog, looked up every frame

  void Start() override;
  void LateUpdate() override;

  // Clears the view flags (test fixtures).
  static void ResetStatics();
};

}  // namespace tasks
