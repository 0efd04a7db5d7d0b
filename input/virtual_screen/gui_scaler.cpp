/*
 * Fits a virtual screen to the real one by keeping one reference side and deriving the other from
 * the aspect ratio. Update polls the screen size and, on a change, recomputes before raising
 * ScreenResized, so handlers read the new ratios. The results are statics that SetGuiMatrix and
 * ScaleRect use as they stand, so ComputeRatios has to run before them.
 */
#include "input/virtual_screen/gui_scaler.h"

#include "platform/gui/gui.h"
#include "platform/input/screen.h"
#include "platform/math/matrix4x4.h"

namespace input {

void GuiScaler::ComputeRatios() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  virtualWidth = referenceWidth;
  virtualHeight = referenceHeight;
  xRatio = 1.0f;
  yRatio = 1.0f;
  if (w > h) {
    virtualHeight = referenceWidth / (w / h);
  } else {
    virtualWidth = referenceHeight / (h / w);
  }
  // At 1920 x 1080 the virtual screen is 1024 x 576, so both ratios come to 1.875.
  xRatio = w / virtualWidth;
  yRatio = h / virtualHeight;
}

void GuiScaler::ComputeRatiosStatic() { Instance().ComputeRatios(); }

void GuiScaler::SetGuiMatrix() {
  engine::GUI::set_matrix(engine::Matrix4x4::Scale(engine::Vector3(xRatio, yRatio, 1.0f)));
}

engine::Rect GuiScaler::ScaleRect(const engine::Rect& rect) {
  return {rect.x * xRatio, rect.y * yRatio, rect.width * xRatio, rect.height * yRatio};
}

void GuiScaler::ReadScreenSize() {
  screenWidth = static_cast<float>(engine::Screen::width());
  screenHeight = static_cast<float>(engine::Screen::height());
}

void GuiScaler::Start() {
  ReadScreenSize();
  // Without this copy the previous size would still be 0 and the first Update would report a
  // resize.
  previousScreenWidth = screenWidth;
  previousScreenHeight = screenHeight;
  ComputeRatios();
}

void GuiScaler::Update() {
  ReadScreenSize();
  if (screenWidth != previousScreenWidth || screenHeight != previousScreenHeight) {
    ComputeRatios();
    ScreenResized.Raise();
  }
  previousScreenWidth = screenWidth;
  previousScreenHeight = screenHeight;
}

void ResetGuiScalerForTests() {
  GuiScaler::ScreenResized.ClearForTests();
  GuiScaler::virtualWidth = 1024.0f;
  GuiScaler::virtualHeight = 768.0f;
  GuiScaler::xRatio = 1.0f;
  GuiScaler::yRatio = 1.0f;
  GuiScaler::set_instance(nullptr);
}

}  // namespace input
