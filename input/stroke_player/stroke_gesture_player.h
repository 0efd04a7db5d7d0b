#pragma once
// StrokeGesturePlayer: lets the player draw a stroke on an object of the scene and tells that
// object whether the stroke matched a template.
//
// The player aims a ray from the centre of the main camera's view, rayDistance long, on the
// default raycast layers. The pointer is mouse button 0 and the mouse position (on a touch screen
// the engine drives both from the first touch). Per frame:
//
//   Update (the release step), only in the frame button 0 is released:
//     1. with hideCursorAfterGesture the cursor is locked and hidden;
//     2. the line is emptied (0 positions, pointCount 0);
//     3. when the recogniser makes a stroke image (at least 10 points, a bounding-box diagonal of
//        at least 20 pixels; see stroke_recognizer.h), it is scored against templateTexture:
//        GestureMatchedMessage to target when the score is strictly above matchThreshold, else
//        GestureFailedMessage. A missing template is the recogniser's error line and a score 0.
//        Without an image no message is sent;
//     4. the recogniser starts a new, empty point list.
//     The template is kept until it is replaced (set_TemplateTexture), so a surface script that
//     sets it once lets every later stroke match.
//
//   LateUpdate (the aiming step), once per frame so that a press is seen exactly once:
//     the ray hits an object tagged GestureSurfaceTag:
//       target = it; SurfaceAimedMessageA, then SurfaceAimedMessageB, whether the button is held
//       or not. While button 0 is held: the pointer's screen position (z 0) is appended to the
//       recogniser, the cursor is unlocked and shown, and the line grows by the world point
//       lineDistance in front of the main camera under the pointer.
//     the ray hits an object tagged ClickTargetTag:
//       target = it; ClickTargetMessage in the frame button 0 went down. Nothing is recorded.
//     a miss, or an object with another tag: nothing changes (target keeps its last value).
//   So a stroke whose ray leaves the surface has a gap and goes on when the ray comes back, and
//   the result goes to the last tagged object aimed at.
//
// Messages are sent by name with no argument and need no receiver. The step needs a main camera:
// without one it ends with MissingReferenceError (logged by the engine). Main thread only.

#include <optional>
#include <string_view>
#include <utility>

#include "input/stroke_recognizer/stroke_recognizer.h"
#include "platform/math/color.h"
#include "platform/object/game_object.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/asset_ref.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace input {

// Name of the object made at start to carry the stroke's line.
inline constexpr std::string_view StrokeLineObjectName = "StrokeLine";
// Error line at start when no line material is set (the line is used without one).
inline constexpr std::string_view LineMaterialMissingText =
    "StrokeGesturePlayer: no line material is set; the stroke line is drawn without one.";
// Tags of the objects the aiming ray acts on.
inline constexpr std::string_view GestureSurfaceTag = "GestureSurface";
inline constexpr std::string_view ClickTargetTag = "ClickTarget";
// Messages to the aimed objects. The result names are the methods of the surface scripts that
// show a stroke's result.
inline constexpr std::string_view SurfaceAimedMessageA = "OnSurfaceAimed";
inline constexpr std::string_view SurfaceAimedMessageB = "OnSurfaceAimedLate";
inline constexpr std::string_view ClickTargetMessage = "OnClickTarget";
inline constexpr std::string_view GestureMatchedMessage = "ShowMatch";
inline constexpr std::string_view GestureFailedMessage = "ShowNoMatch";

class StrokeGesturePlayer final : public engine::Script {
 public:
  ENGINE_COMPONENT(StrokeGesturePlayer)

  static constexpr float kDefaultMatchThreshold = 0.7f;
  // The pointer button that draws.
  static constexpr int kDrawButton = 0;

  // ---- Settings (the scene may override them; the quoted texts are their tooltips) ----
  // "The distance of the rayCast to see if a object is Interactive" (world units).
  float rayDistance = 2.5f;
  // "Initial color of the lineRenderer": the line's colour at its first point.
  engine::Color startColor = engine::Color::yellow;
  // "Final color of the lineRenderer": at its last point.
  engine::Color endColor = engine::Color::red;
  // "The initial width of the lineRenderer" (world units).
  float startWidth = 0.2f;
  // "The final width of the lineRenderer".
  float endWidth = 0.0f;
  // "The distance that the lineRenderer is being create from the camera" (world units in front of
  // the main camera).
  float lineDistance = 0.5f;
  // "Material used in the lineRenderer".
  engine::AssetRef<engine::Material> lineMaterial;
  // "If you want to hide and lock cursor after doing a gesture".
  bool hideCursorAfterGesture = true;
  // "The width of the line that is created when you do the gesture, We recommend one unit more
  // than the brush used in the creation of the texture": the recogniser's brush width, set at start.
  int strokeWidth = 3;

  // ---- State ----
  engine::AssetRef<engine::Texture2D> templateTexture;  // compared with every stroke until replaced
  float matchThreshold = kDefaultMatchThreshold;        // a score strictly above it matches
  StrokeRecognizer recognizer;                          // the stroke's points
  engine::RaycastHit hit;                               // the last aiming ray's hit
  engine::Ref<engine::GameObject> target;               // the tagged object last aimed at
  engine::Ref<engine::GameObject> lineObject;           // made at start
  engine::Ref<engine::LineRenderer> lineRenderer;       // on lineObject
  int pointCount = 0;                                   // positions in the line
  float lastScore = 0.0f;  // the score of the last stroke that had a result, for its receiver

  // Write-only property TemplateTexture: the template of the coming strokes.
  void set_TemplateTexture(engine::AssetRef<engine::Texture2D> texture) {
    templateTexture = std::move(texture);
    MaskTemplate();
  }
  // Write-only property MatchThreshold.
  void set_MatchThreshold(float threshold) noexcept { matchThreshold = threshold; }
  // Read-only property Recognizer.
  [[nodiscard]] StrokeRecognizer& Recognizer() noexcept { return recognizer; }
  [[nodiscard]] const StrokeRecognizer& Recognizer() const noexcept { return recognizer; }

  // Makes the line object and renderer and hands strokeWidth to the recogniser; logs
  // LineMaterialMissingText when lineMaterial is missing.
  void Start() override;
  // The release step.
  void Update() override;
  // The aiming step.
  void LateUpdate() override;

 private:
  void RecordPointer();
  // Makes the template's mask once, for a readable 32 x 32 template; other templates go through
  // the image compare, with its error lines.
  void MaskTemplate();
  // The stroke's score, none for a rejected stroke: from masks while the mask still describes
  // templateTexture.
  [[nodiscard]] std::optional<float> Score() const;

  engine::AssetRef<engine::Texture2D> maskedTemplate_;  // the template the mask was made from
  int maskedApplyCount_ = 0;                            // its pixel uploads then
  std::optional<StrokeRecognizer::Mask> templateMask_;
};

}  // namespace input
