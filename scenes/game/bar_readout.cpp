/*
 * Turns a bar image's fill into percent text, doing nothing while either is missing.
 */
#include "scenes/game/bar_readout.h"

#include <string>

#include "platform/math/mathf.h"
#include "platform/runtime/text.h"

namespace scenes::game_scene {

void BarReadout::LateUpdate() {
  const engine::Image* image = bar.Get();
  engine::Text* text = readout.Get();
  if (!image || !text) return;
  std::string percent = engine::ToText(engine::Mathf::RoundToInt(image->fillAmount() * 100.0f)) + "%";
  // Written only on a change: 0.501 and 0.502 both give "50%".
  if (text->text != percent) text->text = std::move(percent);
}

}  // namespace scenes::game_scene
