/*
 * Connects showcase buttons to whichever dog model is on display. Start takes the first model's
 * switcher and NextModel replaces it when the index moves, so the other handlers reach the current
 * model through that one reference. Materials and blend shapes are not cached: their components
 * are looked up below the switcher's object at each press.
 */
#include "tasks/presentation/model_showcase.h"

#include "platform/runtime/log.h"
#include "platform/ui/text.h"
#include "tasks/cameras/orbit_camera_linecast.h"
#include "tasks/presentation/blend_shape_blinker.h"
#include "tasks/presentation/cyclic_index.h"
#include "tasks/presentation/material_cycler.h"
#include "tasks/presentation/presentation_names.h"

namespace tasks {

using engine::GameObject;

// Built once, on the first call, and shared by all instances. Callers by name depend on these
// strings, so renaming a method must leave its string alone.
const engine::MethodTable& ModelShowcase::Table() {
  static const engine::MethodTable table = engine::MethodTable::Of<ModelShowcase>()
                                               .Add("NextModel", &ModelShowcase::NextModel)
                                               .Add("ShowMode0", &ModelShowcase::ShowMode0)
                                               .Add("ShowMode1", &ModelShowcase::ShowMode1)
                                               .Add("ShowMode2", &ModelShowcase::ShowMode2)
                                               .Add("ShowMode3", &ModelShowcase::ShowMode3)
                                               .Add("ShowMode5", &ModelShowcase::ShowMode5)
                                               .Add("CycleSpeed", &ModelShowcase::CycleSpeed)
                                               .Add("NextMaterial", &ModelShowcase::NextMaterial)
                                               .Add("NextShape", &ModelShowcase::NextShape);
  return table;
}

// Binds model 0 without reading modelIndex, so the two agree as long as the index starts at its
// default of 0.
void ModelShowcase::Start() {
  cameraRig = GameObject::Find(ShowcaseCameraObjectName);
  switcher = models[0]->GetComponent<AnimationSwitcher>();
}

void ModelShowcase::NextModel() {
  modelIndex = NextCyclic(modelIndex, models.Count());
  const GameObject& model = *models[modelIndex];
  // The switcher must change together with the index, or the buttons would keep driving the
  // previous model.
  switcher = model.GetComponent<AnimationSwitcher>();
  cameraRig->GetComponentInChildren<OrbitCameraLinecast>()->target = model.transform();
  gameObject().GetComponentInChildren<engine::Text>()->text = model.name;
}

void ModelShowcase::ShowMode0() {
  engine::Debug::Log(ShowcaseIdleMessage);
  switcher->SelectMode0();
}
void ModelShowcase::ShowMode1() { switcher->SelectMode1(); }
void ModelShowcase::ShowMode2() { switcher->SelectMode2(); }
void ModelShowcase::ShowMode3() { switcher->SelectMode3(); }
void ModelShowcase::ShowMode5() { switcher->SelectMode5(); }
void ModelShowcase::CycleSpeed() { switcher->CycleSpeed(); }
void ModelShowcase::NextMaterial() {
  switcher->gameObject().GetComponentInChildren<MaterialCycler>()->Next();
}
void ModelShowcase::NextShape() {
  switcher->gameObject().GetComponentInChildren<BlendShapeBlinker>()->Next();
}

}  // namespace tasks
