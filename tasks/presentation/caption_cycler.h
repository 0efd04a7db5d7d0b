#pragma once
// CaptionCycler: a button's label cycles through a list of texts, one per Next.

#include <string>

#include "platform/object/component.h"
#include "platform/runtime/checked.h"

namespace tasks {

class CaptionCycler : public engine::Script {
 public:
  ENGINE_COMPONENT(CaptionCycler)

  int position = 0;  // the caption Next shows
  engine::List<std::string> captions;

  // The label in the children shows captions[position]; the position then advances, wrapping to 0
  // after the last caption.
  void Next();

  static const engine::MethodTable& Table();
  [[nodiscard]] const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace tasks
