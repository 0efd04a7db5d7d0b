#pragma once
// A 3-D text label (drawn by the object's MeshRenderer): its text and look, stored only.

#include <string>

#include "platform/math/color.h"
#include "platform/object/component.h"

namespace engine {

class TextMesh final : public Component {
 public:
  ENGINE_COMPONENT(TextMesh)

  std::string text;
  Color color = Color::white;
  int fontSize = 0;  // points; 0 uses the font's own size
  float characterSize = 1.0f;
};

}  // namespace engine
