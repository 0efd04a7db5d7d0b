/*
 * Scripts that turn objects, fade graphics or step through snapshots in the demonstration scenes.
 * The rotators cache their transform in Start and turn it in Update. The snapshot button caches
 * its system and the scene switcher the same way, then draws and reacts in OnGUI. The fades do
 * nothing by themselves: FadeGraphic runs when called, and the method table makes it reachable by
 * name.
 */
#include "effects/examples/demo_scene_scripts.h"

#include <cmath>

#include "effects/snapshots/system_snapshot.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/ui/graphic.h"

namespace effects {

using engine::Vector3;

void SnapshotListGui::Start() {
  system = GetComponent<ParticleEngineSystem>();
  sceneSwitcher = FindObjectOfType<DemoSceneSwitcher>();
}

void SnapshotListGui::OnGUI() {
  const auto& snapshots = system->snapshots;
  if (snapshots.empty()) return;
  const int count = static_cast<int>(snapshots.size());
  // Brings any counter value into 0..count-1, negative ones included: with 3 snapshots, 7 gives 1,
  // and -1 gives (-1 + 3) % 3 = 2.
  const int shown = ((system->snapshotOnStart % count) + count) % count;
  const engine::Rect button(static_cast<float>(engine::Screen::width()) - 160.0f, 10.0f, 150.0f, 32.0f);
  if (!engine::GUI::Button(button, snapshots[static_cast<std::size_t>(shown)]->name)) return;
  // The counter itself is not wrapped; only the index used for the button's name is.
  system->snapshotOnStart += 1;
  system->LoadSnapshot(system->snapshotOnStart);
  if (sceneSwitcher) sceneSwitcher->BuildLabel();
}

void ParticleRotator::Start() { ownTransform = &transform(); }

void ParticleRotator::Update() {
  ownTransform->RotateAround(Vector3::zero, Vector3::up, speed * engine::Time::deltaTime());
}

void AxisRotator::Start() { ownTransform = &transform(); }

void AxisRotator::Update() {
  const float turn = speed * engine::Time::deltaTime();
  const float horizontal = engine::Input::GetAxis(HorizontalAxisName);
  ownTransform->RotateAround(Vector3::zero, ownTransform->up(), -(horizontal * turn));
  const float vertical = engine::Input::GetAxis(VerticalAxisName);
  // The right axis is read after the first turn, so the vertical turn uses the orientation that
  // turn has just produced.
  ownTransform->RotateAround(Vector3::zero, ownTransform->right(), vertical * turn);
}

void TimeRotator::Start() { ownTransform = &transform(); }

void TimeRotator::Update() {
  const float t = engine::Time::time();
  ownTransform->Rotate(Vector3(std::sin(t), std::cos(t), std::sin(t)), engine::Space::Self);
}

const engine::MethodTable& GraphicColorFade::Table() {
  // Built on the first call and shared by every instance of the class.
  static const engine::MethodTable table = engine::MethodTable::Of<GraphicColorFade>().Add(
      std::string(FadeGraphicMethodName), &GraphicColorFade::FadeGraphic);
  return table;
}

void GraphicColorFade::FadeGraphic() {
  GetComponent<engine::Graphic>()->CrossFadeColor(engine::Color::blue, kFadeSeconds, false, true);
}

const engine::MethodTable& GraphicAlphaFade::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<GraphicAlphaFade>().Add(
      std::string(FadeGraphicMethodName), &GraphicAlphaFade::FadeGraphic);
  return table;
}

void GraphicAlphaFade::FadeGraphic() {
  GetComponent<engine::Graphic>()->CrossFadeAlpha(0.0f, kFadeSeconds, false);
}

}  // namespace effects
