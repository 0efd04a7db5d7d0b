/*
 * Tells the user what a new touch landed on: OnFingerBegan chooses a text from the report and
 * writes it to the label found at Start, while OnGUI marks the two rectangles that Start reserved.
 */
#include "input/demos/layer_pick_demo.h"

#include <string>

#include "input/demos/demo_names.h"
#include "platform/gui/gui.h"
#include "platform/object/layer_mask.h"

namespace input {

void LayerPickDemo::Start() {
  const engine::GameObject& labelObject = *engine::GameObject::Find(LayerLabelObjectName);
  // Fetched untyped first to tell two cases apart: a component of the wrong type throws here,
  // while a missing one leaves label empty until SetLabel throws on the first touch.
  const engine::Ref<engine::Component> component = labelObject.GetComponent(TextMeshTypeName);
  label = component.As<engine::TextMesh>();
  if (component && !label)
    throw engine::InvalidCastError("the component " + std::string(TextMeshTypeName) + " of " +
                                   labelObject.name + " is not a text mesh");
  TouchGestureEngine::AddReservedArea(areaA);
  TouchGestureEngine::AddReservedArea(areaB);
}

void LayerPickDemo::OnGUI() {
  engine::GUI::Box(areaA, ReservedAreaBoxText);
  engine::GUI::Box(areaB, ReservedAreaBoxText);
}

void LayerPickDemo::Subscribe(bool add) {
  Hook(add, TouchGestureEngine::FingerBegan, this, &LayerPickDemo::OnFingerBegan);
}

void LayerPickDemo::OnFingerBegan(const GestureInfoPtr& info) {
  engine::GameObject* picked = info->pickObject.Get();
  // The reserved area wins: a touch there is reported as such even when an object was picked, and
  // that object keeps its colour.
  if (!picked || info->isOverReservedArea) {
    demos::SetLabel(label, std::string(info->isOverReservedArea ? ReservedAreaText : NothingPickedText));
    return;
  }
  demos::SetRandomColor(*picked);
  demos::SetLabel(label, std::string(LayerTextPrefix) + engine::LayerMask::LayerToName(picked->layer));
}

}  // namespace input
