#pragma once
// GuiScaler: the resolution-independent virtual screen of the immediate-mode GUI controls.
//
// The virtual screen is the 1024 x 768 reference adapted to the real screen's aspect ratio:
//   landscape (W > H)         virtual width  = reference width,  virtual height = ref width / (W / H)
//   portrait or square        virtual height = reference height, virtual width  = ref height / (H / W)
//   xRatio = W / virtual width, yRatio = H / virtual height (real pixels per virtual unit; equal up
//   to rounding). Virtual coordinates: origin top-left, x right, y down, like GUI rectangles.
// Examples: 2048 x 1536 -> 1024 x 768, ratios 2; 1136 x 640 -> 1024 x 576.9, ratios ~1.109;
// 768 x 1024 -> 576 x 768, ratios ~1.333; 1000 x 1000 -> 768 x 768, ratios 1000 / 768.
//
// Frame behaviour of a scaler:
//   Start    stores the screen size as both current and previous size and computes the ratios
//            (no ScreenResized for this first computation).
//   Update   reads the screen size; when it differs from the previous frame's, recomputes the
//            ratios and raises ScreenResized once; then keeps the size as the previous size.
// The virtual size and ratios are process-wide statics: 1024, 768, 1, 1 until first computed,
// and they keep their last values after the scaler is gone. Every scaler that runs recomputes
// them from its own reference size when the screen changes.

#include "input/virtual_screen/control_event.h"
#include "input/virtual_screen/singleton_behaviour.h"
#include "platform/math/geometry.h"

namespace input {

enum class ScalerEventKind { ScreenResized };
class GuiScaler;
template <>
struct ControlRaiser<ScalerEventKind> {
  using type = GuiScaler;
};

class GuiScaler : public SingletonBehaviour<GuiScaler> {
 public:
  ENGINE_COMPONENT(GuiScaler)

  // Settings: the design size of the virtual screen, in virtual units.
  float referenceWidth = 1024.0f;
  float referenceHeight = 768.0f;
  // The screen size in pixels read this frame and in the previous frame.
  float screenWidth = 0.0f;
  float screenHeight = 0.0f;
  float previousScreenWidth = 0.0f;
  float previousScreenHeight = 0.0f;

  // Raised by a scaler's Update after the ratios were recomputed for a new screen size. Its
  // handlers take nothing and return nothing.
  using ScreenResizedHandler = ControlHandler<ScalerEventKind::ScreenResized>;
  static inline ControlEvent<ScalerEventKind::ScreenResized> ScreenResized;
  // The virtual screen, in virtual units, and real pixels per virtual unit.
  static inline float virtualWidth = 1024.0f;
  static inline float virtualHeight = 768.0f;
  static inline float xRatio = 1.0f;
  static inline float yRatio = 1.0f;

  // Recomputes the virtual size and ratios from this scaler's reference size and the screen size.
  void ComputeRatios();
  // ComputeRatios on Instance(), creating the scaler when the scene has none. Allocation-free once
  // an instance is stored; the controls call it before laying out and in every GUI pass.
  static void ComputeRatiosStatic();
  // Sets the GUI matrix to scale (xRatio, yRatio, 1), so that what is drawn afterwards in the same
  // GUI pass is given in virtual units.
  static void SetGuiMatrix();
  // A virtual rectangle in real pixels, still top-left origin: x and width times xRatio, y and
  // height times yRatio. Uses the current ratios without recomputing them.
  [[nodiscard]] static engine::Rect ScaleRect(const engine::Rect& rect);

  void Start() override;
  void Update() override;

 private:
  void ReadScreenSize();
};

// Restores the statics (ratios, virtual size, ScreenResized's handlers, the stored instance).
void ResetGuiScalerForTests();

}  // namespace input
