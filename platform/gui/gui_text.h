#pragma once
// GUIText: the legacy screen text, a screen element that holds a text (headless: not drawn).

#include <string>

#include "platform/gui/gui_element.h"

namespace engine {

class GUIText final : public GUIElement {
 public:
  ENGINE_COMPONENT(GUIText)

  std::string text;
};

}  // namespace engine
