#include "scenes/screens/marked_object_reporter.h"

#include <fmt/format.h>

#include <cmath>

#include "game/common/empty_behaviours.h"
#include "platform/loop/time.h"
#include "platform/object/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/runtime/log.h"

namespace scenes {
namespace {

// An angle in degrees as whole degrees from -180 to 180.
long Signed(float degrees) {
  long whole = std::lround(degrees) % 360;
  if (whole > 180) whole -= 360;
  if (whole <= -180) whole += 360;
  return whole;
}

}  // namespace

void MarkedObjectReporter::Start() {
  for (const auto& marker : engine::Object::FindObjectsOfType<game::EmptyBehaviourA>())
    entries_.push_back({&marker->gameObject(), true, {}});
  for (const auto& marker : engine::Object::FindObjectsOfType<game::EmptyBehaviourB>())
    entries_.push_back({&marker->gameObject(), false, {}});
}

std::string MarkedObjectReporter::Describe(const Entry& entry) {
  if (entry.turn) {
    const engine::Vector3 angles = entry.object->transform().localEulerAngles();
    return fmt::format("turned ({}, {}, {})", Signed(angles.x), Signed(angles.y), Signed(angles.z));
  }
  const engine::Vector2 offset =
      entry.object->GetComponent<engine::Renderer>()->sharedMaterial()->GetTextureOffset(
          engine::kMainTextureProperty);
  return fmt::format("texture offset ({:.1f}, {:.1f})", offset.x, offset.y);
}

void MarkedObjectReporter::LateUpdate() {
  if (door) {
    const bool shown = door->ready && door->playerInside;
    if (shown != hintShown_)
      engine::Debug::Log(fmt::format("{}: hint {}", door->gameObject().name, shown ? "shown" : "hidden"));
    hintShown_ = shown;
  }
  if (reported_) {
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < kPeriod) return;
    elapsed_ -= kPeriod;
  }
  reported_ = true;
  for (Entry& entry : entries_) {
    std::string text = Describe(entry);
    if (text == entry.logged) continue;
    engine::Debug::Log(fmt::format("{}: {}", entry.object->name, text));
    entry.logged = std::move(text);
  }
}

}  // namespace scenes
