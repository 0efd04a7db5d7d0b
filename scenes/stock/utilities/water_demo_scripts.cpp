/*
 * Three independent scripts: one polls the scene for marker components, one is called by message
 * name through its method table, and one drives a helper built at start.
 */
#include "scenes/stock/utilities/water_demo_scripts.h"

#include <fmt/format.h>

#include <string>

#include "platform/object/game_object.h"
#include "platform/runtime/log.h"
#include "stock/utilities/utility_names.h"
#include "stock/water/reflective_water.h"

namespace scenes {

void WaterViewReporter::LateUpdate() {
  const int now = static_cast<int>(engine::Object::FindObjectsOfType<stock::WaterViewMarker>().size());
  // The count starts at 0, so nothing is logged until a first hidden view exists.
  if (now == views) return;
  views = now;
  engine::Debug::Log(fmt::format("Water hidden views: {}", views));
}

const engine::MethodTable& ResetAnnouncer::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<ResetAnnouncer>().Add(
      std::string(stock::ResetDoneMessageName), &ResetAnnouncer::ResetDone);
  return table;
}

void ResetAnnouncer::ResetDone() { engine::Debug::Log(fmt::format("{} is back", name())); }

// Built here rather than on construction, because the scene assigns `lamp` and `eye` after adding
// the component. Update dereferences the result, so this must have run first.
void LampAimer::Start() { focus_.emplace(lamp, eye, engine::Vector3::zero); }

void LampAimer::Update() {
  focus_->Probe();
  focus_->Aim();
}

}  // namespace scenes
