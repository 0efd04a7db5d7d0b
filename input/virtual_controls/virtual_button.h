#pragma once
// VirtualButton: an on-screen button drawn with the immediate-mode GUI on the virtual screen
// (GuiScaler). Its size is its normal texture's pixel size times `scale`, its place one of nine
// anchors plus `offset`. It follows fingers through the gesture engine's FingerBegan, FingerHeld
// and FingerEnded events, keeps a press `state` other scripts can poll, swaps between a normal
// and an active look, reserves its rectangle in the gesture engine while drawn and activated, and
// reports ButtonPressed, ButtonHeld and ButtonReleased (control_event_kinds.h) as static events or
// as messages to `receiver`.
//
// ---- Press machine (the gesture engine reports FingerHeld also in a finger's FingerBegan frame) --
//   state     event                                              next      report
//   idle      a finger lands inside                              pressed   ButtonPressed
//   idle      another finger slides inside (slideIn)             pressed   ButtonPressed
//   pressed   its finger held inside, held count reaches 2       held      ButtonHeld (first)
//   pressed   its finger held outside                            pressed   -
//   held      its finger held inside                             held      ButtonHeld
//   held      held outside, keepPressedOutside                   held      ButtonHeld
//   held      held outside, keepPressedOutside off               idle      -
//   pressed/held  its finger lifts inside (or held with keepPressedOutside)  released  ButtonReleased
//   pressed/held  its finger lifts otherwise                     released  -
//   pressed/held  its finger vanishes from the touches (LateUpdate)      released  ButtonReleased
//   released  LateUpdate                                         idle      -
// "Inside" tests that finger's own position against the rectangle scaled to pixels and flipped to
// screen coordinates (half-open), and needs the button enabled and activated; outside, disabled
// or deactivated all count as outside. A second finger landing on the button takes it over.
// Reports are raised only while the button is enabled and activated and `interaction` is 0; the
// state changes also without them. So a tap gives pressed then released (one held report counts
// 1), and a finger held for three frames gives pressed, held, held, released. The first held
// report is raised while the state still reads pressed. A finger the platform stops reporting
// without an end (the gesture engine then drops it silently) releases the button in the next
// LateUpdate, reported as a lift, so listeners never wait for a release that cannot come.
//
// ---- Reserved area ----
// Each GUI pass recomputes the rectangle (so the button follows screen changes) and, when
// activated, registers it in place of the rectangle it registered before: one copy, also after
// the button moved. A deactivated or disabled button gives it back. Without both textures the
// button is neither drawn nor reserved. An active gesture engine must be in the scene: each GUI
// pass uses it.

#include <cstdint>
#include <string>

#include "input/gestures/gesture_info.h"
#include "input/virtual_controls/control_event_kinds.h"
#include "input/virtual_controls/control_touch.h"
#include "input/virtual_screen/control_event.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"

namespace input {

enum class ButtonState : std::int32_t { Pressed = 0, Held = 1, Released = 2, Idle = 3 };

enum class ButtonAnchor : std::int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

class VirtualButton : public engine::Script {
 public:
  ENGINE_COMPONENT(VirtualButton)

  // ---- Static events: the argument is the button's object name ----
  using ButtonPressedHandler = ControlHandler<ButtonEventKind::ButtonPressed, const std::string&>;
  using ButtonHeldHandler = ControlHandler<ButtonEventKind::ButtonHeld, const std::string&>;
  using ButtonReleasedHandler = ControlHandler<ButtonEventKind::ButtonReleased, const std::string&>;
  static inline ControlEvent<ButtonEventKind::ButtonPressed, const std::string&> ButtonPressed;
  static inline ControlEvent<ButtonEventKind::ButtonHeld, const std::string&> ButtonHeld;
  static inline ControlEvent<ButtonEventKind::ButtonReleased, const std::string&> ButtonReleased;

  // ---- Settings (scene data; lengths in virtual units) ----
  bool buttonEnabled = true;  // off: not drawn, not reserved, no reports
  bool isActivated = true;    // off: drawn faded (alpha 0.2), not reserved, not pressed, no reports
  bool showDebugArea = true;  // in the editor only: outline the button with an empty GUI box
  bool useGuiLayout = true;   // given to useGUILayout in every GUI pass
  ButtonState state = ButtonState::Idle;            // the press state, for other scripts to poll
  ButtonAnchor anchor = ButtonAnchor::BottomRight;  // set through set_Anchor to re-lay out
  engine::Vector2 offset;                           // added to the anchored position (set_Offset)
  engine::Vector2 scale{1.0f, 1.0f};                // size = texture size times this (set_Scale)
  bool slideIn = false;             // an idle button can be pressed by a finger sliding onto it
  bool keepPressedOutside = false;  // held stays held outside; released wherever the finger lifts
  int interaction = 0;              // 0 reports; any other value reports nothing
  bool useMessages = false;         // report by message to `receiver` instead of the events
  engine::Ref<engine::GameObject> receiver;
  ControlMessageMode messageMode = ControlMessageMode::SendMessage;
  bool useCustomMessageNames = false;  // a non-empty name below replaces its kind's message name
  std::string pressedMessageName;
  std::string heldMessageName;
  std::string releasedMessageName;
  int guiDepth = 0;
  engine::AssetRef<engine::Texture> normalTexture;  // look while not pressed; gives the size
  engine::Color normalColor = engine::Color::white;
  engine::AssetRef<engine::Texture> activeTexture;  // look while pressed or held
  engine::Color activeColor = engine::Color::white;

  // ---- State ----
  engine::Rect buttonRect;                           // virtual GUI rectangle; also the reserved area
  int fingerIndex = -1;                              // the platform finger id pressing the button; -1 none
  engine::AssetRef<engine::Texture> currentTexture;  // the look drawn now
  engine::Color currentColor = engine::Color::clear;
  int heldCount = 0;  // held reports of the current press

  // ---- Accessors that re-lay out ----
  [[nodiscard]] ButtonAnchor Anchor() const noexcept { return anchor; }
  void set_Anchor(ButtonAnchor value);
  [[nodiscard]] engine::Vector2 Offset() const noexcept { return offset; }
  void set_Offset(const engine::Vector2& value);
  [[nodiscard]] engine::Vector2 Scale() const noexcept { return scale; }
  void set_Scale(const engine::Vector2& value);
  [[nodiscard]] const engine::AssetRef<engine::Texture>& NormalTexture() const noexcept {
    return normalTexture;
  }
  // A present texture also becomes the current one.
  void set_NormalTexture(engine::AssetRef<engine::Texture> texture);

  // Sets buttonRect for `at` from the normal texture's size, scale and offset on the virtual
  // screen; nothing without a normal texture. A value that is no anchor places it at (0, 0).
  void ComputeButtonRect(ButtonAnchor at);
  // Reports `kind` (see the header); a value that is no kind does nothing.
  void RaiseButtonEvent(ButtonEventKind kind);

  // ---- Gesture handlers (subscribed while enabled) ----
  void OnFingerBegan(const GestureInfoPtr& info);
  void OnFingerHeld(const GestureInfoPtr& info);
  void OnFingerEnded(const GestureInfoPtr& info);

  // ---- Engine messages ----
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  // Released becomes idle here, so every script's Update in the frame the finger lifted sees it;
  // then a finger that vanished releases the button.
  void LateUpdate() override;
  void OnGUI() override;

 private:
  // Whether the gesture lies on the button, in screen pixels.
  [[nodiscard]] bool Contains(const GestureInfo& info) const;
  void ShowNormal();
  void ShowActive();
  void Unsubscribe();
  void ReleaseVanishedFinger();

  ControlReservation reserved_;
};

}  // namespace input
