#pragma once
// LayerPickDemo: shows the layer of the object a touch begins on, and reserves two screen areas.
//   Start      label = the text mesh of the scene object LayerLabelObjectName (a component of that
//              name that is not a text mesh is an InvalidCastError); adds areaA and areaB to the
//              gesture engine's reserved areas (they stay registered after the script is gone)
//   OnGUI      a box with ReservedAreaBoxText on each area, in plain screen pixels
//   FingerBegan  over a reserved area: ReservedAreaText; nothing picked: NothingPickedText;
//              else a random colour on the picked object and LayerTextPrefix + its layer's name.
// The engine tests reserved areas on the GUI virtual screen (scaled and flipped), the boxes are
// drawn unscaled: the two agree on a 1024 x 768 screen.

#include "input/demos/demo_support.h"
#include "platform/math/geometry.h"

namespace input {

class LayerPickDemo final : public GestureDemoBehaviour {
 public:
  ENGINE_COMPONENT(LayerPickDemo)

  engine::Ref<engine::TextMesh> label;
  engine::Rect areaA{0.0f, 50.0f, 200.0f, 200.0f};  // GUI pixels (x, y, width, height)
  engine::Rect areaB{300.0f, 50.0f, 200.0f, 135.0f};

  void Start() override;
  void OnGUI() override;

 protected:
  void Subscribe(bool add) override;

 private:
  void OnFingerBegan(const GestureInfoPtr& info);
};

}  // namespace input
