/*
 * Turns marker components into watches on a StateReporter, and logs the door's hint separately, by
 * comparing its state with that of the frame before. The watches are closures that read their
 * object anew at each call. ReportMarkedObjects sets `door` and `report`; Start uses `report`
 * unchecked, so it must be set by then.
 */
#include "scenes/screens/marked_object_reporter.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "game/common/empty_behaviours.h"
#include "platform/object/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/runtime/log.h"

namespace scenes {
namespace {

constexpr float kReportPeriod = 1.0f;  // seconds

// An angle in degrees as whole degrees from -180 to 180.
long Signed(float degrees) {
  // Rounds before taking the remainder, so 359.6 gives 0 and not 360. 270 becomes -90, and both
  // -180 and 180 come out as 180, so one turn has one text.
  long whole = std::lround(degrees) % 360;
  if (whole > 180) whole -= 360;
  if (whole <= -180) whole += 360;
  return whole;
}

StateReporter::Describe Turn(engine::Ref<engine::GameObject> object) {
  return [object] {
    const engine::Vector3 angles = object->transform().localEulerAngles();
    return fmt::format("turned ({}, {}, {})", Signed(angles.x), Signed(angles.y), Signed(angles.z));
  };
}

StateReporter::Describe TextureOffset(engine::Ref<engine::GameObject> object) {
  return [object] {
    // An object with this marker needs a renderer with a material, as neither is checked here.
    const engine::Vector2 offset =
        object->GetComponent<engine::Renderer>()->sharedMaterial()->GetTextureOffset(
            engine::kMainTextureProperty);
    return fmt::format("texture offset ({:.1f}, {:.1f})", offset.x, offset.y);
  };
}

}  // namespace

void ReportMarkedObjects(engine::GameObject& object, game::ProximityDoor& door) {
  auto& marked = object.AddComponent<MarkedObjectReporter>();
  marked.door = door;
  marked.report = object.AddComponent<StateReporter>();
  marked.report->interval = kReportPeriod;
}

void MarkedObjectReporter::Start() {
  for (const auto& marker : engine::Object::FindObjectsOfType<game::EmptyBehaviourA>())
    report->Watch(marker->gameObject().name, Turn(&marker->gameObject()));
  for (const auto& marker : engine::Object::FindObjectsOfType<game::EmptyBehaviourB>())
    report->Watch(marker->gameObject().name, TextureOffset(&marker->gameObject()));
}

void MarkedObjectReporter::LateUpdate() {
  if (!door) return;
  const bool shown = door->ready && door->playerInside;
  // `hintShown_` starts false, so a door whose hint is hidden from the outset logs nothing until
  // it first shows.
  if (shown != hintShown_)
    engine::Debug::Log(fmt::format("{}: hint {}", door->gameObject().name, shown ? "shown" : "hidden"));
  hintShown_ = shown;
}

}  // namespace scenes
