/*
 * Gathers pointer positions over many frames while the aiming ray rests on a gesture surface, then
 * turns them into one score and one message when the button is released. LateUpdate fills the
 * recogniser's points and the visible line through RecordPointer; Update consumes and empties
 * both. Start must run first, because both steps use the line renderer it makes. MaskTemplate
 * prepares the template's ink ahead of time so that Score can compare bits instead of reading
 * textures.
 */
#include "input/stroke_player/stroke_gesture_player.h"

#include <string>
#include <string_view>

#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/object/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"

namespace input {

void StrokeGesturePlayer::Start() {
  engine::GameObject& line = engine::GameObject::Create(std::string(StrokeLineObjectName));
  engine::LineRenderer& renderer = line.AddComponent<engine::LineRenderer>();
  lineObject = line;
  lineRenderer = renderer;
  if (lineMaterial) renderer.set_material(lineMaterial);
  renderer.startColor = startColor;
  renderer.endColor = endColor;
  renderer.startWidth = startWidth;
  renderer.endWidth = endWidth;
  renderer.set_positionCount(0);
  // Copied once here, so a later change to strokeWidth does not reach the recogniser by itself.
  recognizer.set_BrushWidth(strokeWidth);
  if (!lineMaterial) engine::Debug::LogError(LineMaterialMissingText);
}

void StrokeGesturePlayer::Update() {
  if (!engine::Input::GetMouseButtonUp(kDrawButton)) return;
  if (hideCursorAfterGesture) {
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    engine::Cursor::visible = false;
  }
  lineRenderer->set_positionCount(0);
  // Reset together with the line's position count, since RecordPointer uses it as the next index
  // to write.
  pointCount = 0;
  std::string_view result;
  if (const std::optional<float> score = Score()) {
    // With the default threshold 0.7, 60 of 80 template cells covered scores 0.75 and matches,
    // provided the stroke has fewer than 120 ink cells.
    result = *score > matchThreshold ? GestureMatchedMessage : GestureFailedMessage;
    lastScore = *score;
  }
  // The next stroke starts empty even when the result cannot be delivered.
  recognizer.points = engine::List<engine::Vector3>();
  // Points are recorded only with a target, so one is set whenever there is a result; a target
  // destroyed since then is a MissingReferenceError.
  if (!result.empty()) target->SendMessage(result);
}

void StrokeGesturePlayer::MaskTemplate() {
  // Cleared first, so a template that fails the checks below leaves no old mask behind and Score
  // falls back to the image compare.
  templateMask_.reset();
  maskedTemplate_ = templateTexture;
  const engine::Texture2D* t = templateTexture.Get();
  if (!t || !t->isReadable() || t->width() != StrokeRecognizer::kGridSize ||
      t->height() != StrokeRecognizer::kGridSize)
    return;
  maskedApplyCount_ = t->applyCount();
  templateMask_ = StrokeRecognizer::MaskOf(*t);
}

std::optional<float> StrokeGesturePlayer::Score() const {
  const engine::Texture2D* t = templateTexture.Get();
  // The mask is used only if the template is the same texture with no pixel upload since.
  // Assigning templateTexture directly, without the setter, therefore takes the image path.
  if (templateMask_ && t && templateTexture == maskedTemplate_ && t->applyCount() == maskedApplyCount_) {
    const std::optional<StrokeRecognizer::Mask> stroke = recognizer.CreateStrokeMask();
    if (!stroke) return std::nullopt;
    return StrokeRecognizer::Compare(*stroke, *templateMask_);
  }
  // The image serves this comparison only and is released with it.
  if (const engine::AssetRef<engine::Texture2D> stroke = recognizer.CreateStrokeTexture())
    return StrokeRecognizer::Compare(stroke, templateTexture);
  return std::nullopt;
}

void StrokeGesturePlayer::LateUpdate() {
  engine::Camera& camera = *engine::Camera::main();
  const engine::Ray ray = camera.ScreenPointToRay(engine::Vector3(
      static_cast<float>(camera.pixelWidth()) * 0.5f, static_cast<float>(camera.pixelHeight()) * 0.5f, 0.0f));
  if (!engine::Physics::Raycast(ray, hit, rayDistance, engine::kDefaultRaycastLayers)) return;
  engine::GameObject& aimed = hit.collider->gameObject();
  if (aimed.CompareTag(GestureSurfaceTag)) {
    target = aimed;
    aimed.SendMessage(SurfaceAimedMessageA);
    aimed.SendMessage(SurfaceAimedMessageB);
    // Recording happens on every frame the button is held, unlike the click below, which fires
    // only on the press.
    if (engine::Input::GetMouseButton(kDrawButton)) RecordPointer();
  } else if (aimed.CompareTag(ClickTargetTag)) {
    target = aimed;
    if (engine::Input::GetMouseButtonDown(kDrawButton)) aimed.SendMessage(ClickTargetMessage);
  }
}

void StrokeGesturePlayer::RecordPointer() {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  recognizer.points.Add(engine::Vector3(pointer.x, pointer.y, 0.0f));
  engine::Cursor::lockState = engine::CursorLockMode::None;
  engine::Cursor::visible = true;
  engine::LineRenderer& line = *lineRenderer;
  // Grow first, then write at the old count: with pointCount 4 the line gets 5 positions and index
  // 4 is filled.
  line.set_positionCount(pointCount + 1);
  line.SetPosition(pointCount, engine::Camera::main()->ScreenToWorldPoint(
                                   engine::Vector3(pointer.x, pointer.y, lineDistance)));
  ++pointCount;
}

}  // namespace input
