#pragma once
// What the frame's GUI drew: every control called in the frame's Repaint pass records one
// command, in call order. The list is cleared when the next Repaint pass begins, so between frames
// it holds the last frame's drawing. Tests and the headless renderer read it.
//
// Drawing order: a lower GUI::depth is drawn on top (later); InDrawOrder() sorts by depth, highest
// first, keeping call order within a depth.

#include <string>
#include <vector>

#include "platform/gui/scale_mode.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/runtime/enum_names.h"

namespace engine {

ENGINE_ENUM(GuiDrawKind, Box, Label, Button, RepeatButton, Toggle, HorizontalSlider, VerticalSlider,
            DrawTexture);

struct GuiDrawCommand {
  GuiDrawKind kind = GuiDrawKind::Box;
  Rect rect;        // GUI coordinates: open areas applied, before GUI::matrix
  Rect screenRect;  // screen GUI coordinates: the bounding box of `rect` under GUI::matrix
  std::string text;
  std::string textureName;     // "" without a texture
  std::string styleName;       // "" for DrawTexture
  Color color = Color::white;  // GUI::color, GUI::contentColor, GUI::backgroundColor at the call
  Color contentColor = Color::white;
  Color backgroundColor = Color::white;
  int depth = 0;        // GUI::depth at the call
  bool enabled = true;  // GUI::enabled at the call
  bool active = false;  // the control holds the pointer (pressed, or its slider is dragged)
  float value = 0.0f;   // Toggle: 1 on, 0 off; sliders: the value returned
  // DrawTexture only (rect is the drawn rectangle of the scale mode).
  ScaleMode scaleMode = ScaleMode::StretchToFill;
  bool alphaBlend = true;
  Rect texCoords{0.0f, 0.0f, 1.0f, 1.0f};
};

class GuiDrawList {
 public:
  GuiDrawList() = delete;

  // The commands of the latest Repaint pass, in call order.
  [[nodiscard]] static const std::vector<GuiDrawCommand>& Frame();
  // Time::frameCount() of that pass; -1 before the first.
  [[nodiscard]] static int frame();
  // Frame() sorted by depth, highest first, call order kept within a depth.
  [[nodiscard]] static std::vector<GuiDrawCommand> InDrawOrder();
  // The commands of one kind, in call order.
  [[nodiscard]] static std::vector<GuiDrawCommand> OfKind(GuiDrawKind kind);
};

}  // namespace engine
