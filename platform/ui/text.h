#pragma once
// A text label: the string it shows and its font size. Headless, nothing is measured or drawn.

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

class Text final : public Graphic {
 public:
  ENGINE_COMPONENT(Text)

  std::string text;
  int fontSize = 14;  // points
};

}  // namespace engine
