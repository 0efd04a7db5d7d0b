#pragma once
// VirtualJoystick: an on-screen analogue stick drawn with the immediate-mode GUI on the virtual
// screen (GuiScaler): a circular zone, a thumb and a dead-zone marker. It takes its touches from
// the gesture engine's one-finger events and turns the thumb's displacement into an axis every
// frame; the axis is polled, reported (control_event_kinds.h) as static events or as messages to
// `receiver`, and can drive one scene object per axis directly.
//
// A static joystick sits at its anchor (plus `offset`) and reserves its zone in the gesture
// engine while the zone is drawn; a dynamic one appears centred under a finger that touches its
// `dynamicArea` and hides when that finger lifts. Several joysticks may exist; reports carry the
// joystick's object name (the pet controls listen for MoveJoystickName, control_messages.h).
//
// Units: lengths and positions in virtual units, angles in degrees. Touches come in screen pixels
// (origin bottom-left); there the centre is C = ((anchorPoint.x + center.x) * xRatio,
// (virtualHeight - anchorPoint.y - center.y) * yRatio), and the zone's radius stickRadius * xRatio.
//
// ---- Touches (ignored while not activated; for a dynamic joystick also over a reserved area) ----
//   began   static: a finger strictly inside the zone captures it (a second one takes it over):
//           StickTouchBegan. Dynamic and hidden: a finger in the area shows it centred there.
//   held    the holding finger sets thumbOffset = its offset from C (zeroed on a disabled axis),
//           kept within the thumb's reach; with releaseOutside, leaving the zone releases it.
//   ended   the holding finger frees it (a dynamic one hides): StickTouchEnded.
//   gone    a holding finger that is no longer down frees it in the next Update as an end would,
//           so the thumb returns and the movement ends: one the platform stopped reporting without
//           an end (the gesture engine drops it silently), or one whose end was ignored (a dynamic
//           joystick's finger lifted over a reserved area).
//   taps    the holding finger's FingerTapped / FingerDoubleTapped: StickTapped / StickDoubleTapped.
//
// ---- The axis (UpdateStick, every frame while enabled and activated) ----
// reach = stickRadius - thumbRadius with keepThumbInside, else stickRadius: the held thumb's
// centre never goes further, so its edge stays in the zone with keepThumbInside.
// stickAxis = the offset's direction times clamp((|offset| - deadZone) / (reach - deadZone), 0, 1),
// then negated per inverted axis: length at most 1, 0 inside the dead zone (and always 0 when the
// dead zone reaches the reach). Defaults: an offset of 60 gives 0.5, 100 gives 1.
// stickValue = speed * axis per component; with smoothValue it approaches that by 1/smoothing of
// the remaining distance per frame (divisors below 1 act as 1, so it never overshoots).
// A free thumb snaps back, or with thumbInertia glides back by decay * frame time of itself per
// frame (never past the centre), snapping once its squared length is 0.0001 or less.
// Reports by interaction: StickMoveBegan when the axis leaves zero and StickMoved every frame it
// is not zero (events interactions only); direct actions (direct interactions); StickMoveEnded
// once when it returns to zero, whatever the interaction.

#include <cstdint>

#include "input/gestures/gesture_info.h"
#include "input/virtual_controls/control_event_kinds.h"
#include "input/virtual_controls/control_touch.h"
#include "input/virtual_screen/control_event.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"

namespace input {

class StickEventInfo;  // stick_event_info.h, included at the end

enum class JoystickAnchor : std::int32_t {
  None = 0,
  TopLeft = 1,
  TopCenter = 2,
  TopRight = 3,
  MiddleLeft = 4,
  MiddleCenter = 5,
  MiddleRight = 6,
  BottomLeft = 7,
  BottomCenter = 8,
  BottomRight = 9,
};

// The part of the screen whose touches summon a dynamic joystick.
enum class DynamicArea : std::int32_t {
  FullScreen = 0,
  LeftHalf = 1,
  RightHalf = 2,
  TopHalf = 3,
  BottomHalf = 4,
  TopLeftQuarter = 5,
  TopRightQuarter = 6,
  BottomLeftQuarter = 7,
  BottomRightQuarter = 8,
};

// What the frame update does with a non-zero axis.
enum class JoystickInteraction : std::int32_t {
  DirectAction = 0,
  PollOnly = 1,
  Events = 2,
  DirectActionAndEvents = 3,
};

// What an axis does to its target.
enum class AxisAction : std::int32_t {
  RotateWorld = 0,
  RotateLocal = 1,
  TranslateWorld = 2,
  TranslateLocal = 3,
  Scale = 4,
};

// The direction of an axis action: X the right vector, Y up, Z forward, All (1, 1, 1).
enum class ActionAxis : std::int32_t { X = 0, Y = 1, Z = 2, All = 3 };

class VirtualJoystick : public engine::Script {
 public:
  ENGINE_COMPONENT(VirtualJoystick)

  // ---- Static events, in declaration order; the argument is a fresh StickEventInfo ----
  using StickMoveBeganHandler = ControlHandler<JoystickEventKind::StickMoveBegan, const StickEventInfo&>;
  using StickMovedHandler = ControlHandler<JoystickEventKind::StickMoved, const StickEventInfo&>;
  using StickMoveEndedHandler = ControlHandler<JoystickEventKind::StickMoveEnded, const StickEventInfo&>;
  using StickTouchBeganHandler = ControlHandler<JoystickEventKind::StickTouchBegan, const StickEventInfo&>;
  using StickTappedHandler = ControlHandler<JoystickEventKind::StickTapped, const StickEventInfo&>;
  using StickDoubleTappedHandler =
      ControlHandler<JoystickEventKind::StickDoubleTapped, const StickEventInfo&>;
  using StickTouchEndedHandler = ControlHandler<JoystickEventKind::StickTouchEnded, const StickEventInfo&>;
  static inline ControlEvent<JoystickEventKind::StickMoveBegan, const StickEventInfo&> StickMoveBegan;
  static inline ControlEvent<JoystickEventKind::StickMoved, const StickEventInfo&> StickMoved;
  static inline ControlEvent<JoystickEventKind::StickMoveEnded, const StickEventInfo&> StickMoveEnded;
  static inline ControlEvent<JoystickEventKind::StickTouchBegan, const StickEventInfo&> StickTouchBegan;
  static inline ControlEvent<JoystickEventKind::StickTapped, const StickEventInfo&> StickTapped;
  static inline ControlEvent<JoystickEventKind::StickDoubleTapped, const StickEventInfo&> StickDoubleTapped;
  static inline ControlEvent<JoystickEventKind::StickTouchEnded, const StickEventInfo&> StickTouchEnded;

  // ---- The reading (written by the joystick) ----
  engine::Vector2 stickAxis;    // this frame's axis (see the header); read through StickAxis()
  engine::Vector2 thumbOffset;  // thumb position relative to the centre, y up
  engine::Vector2 stickValue;   // axis times speed, optionally smoothed; read through StickValue()

  // ---- Settings (scene data). Those marked "accessor" have a set_ accessor with effects;
  // setting the field itself skips them. ----
  bool joystickEnabled = true;      // off: not updated, not drawn, zone not reserved
  bool isActivated = false;         // on: reacts to touches, drawn in its colours; off: faded
  bool showDebugArea = false;       // in the editor only: outline the zone with an empty GUI box
  bool useAlternateUpdate = false;  // run the frame work in LateUpdate instead of Update
  bool useGuiLayout = true;         // given to useGUILayout in every GUI pass
  bool isDynamic = false;           // placed where touched (accessor: ignored while playing)
  DynamicArea dynamicArea = DynamicArea::FullScreen;
  JoystickAnchor anchor = JoystickAnchor::BottomLeft;  // accessor
  engine::Vector2 offset;                              // a static joystick's centre (accessor)
  float stickRadius = 100.0f;                          // the zone (accessor)
  float thumbRadius = 30.0f;                           // the drawn thumb (accessor)
  float deadZone = 20.0f;                              // radius in which the axis is zero
  bool keepThumbInside = false;  // the thumb's edge, not its centre, stops at the zone's edge (accessor)
  bool releaseOutside = false;   // a finger that leaves the zone releases the joystick
  JoystickInteraction interaction = JoystickInteraction::DirectAction;  // accessor
  bool useMessages = false;  // report by message to `receiver` instead of the events
  ControlMessageMode messageMode = ControlMessageMode::SendMessage;
  engine::Ref<engine::GameObject> receiver;
  engine::Vector2 speed;  // per-component multiplier from axis to value

  // The X block (horizontal axis); the Y block repeats it.
  bool xAxisEnabled = true;                             // off: the thumb cannot move along x
  engine::Ref<engine::Transform> xTarget;               // acted on by the axis (accessor)
  engine::Ref<engine::CharacterController> xCharacter;  // the target's, looked up by the accessor
  float xGravity = 0.0f;                                // downward speed given to xCharacter, per second
  AxisAction xAction = AxisAction::RotateWorld;         // accessor
  ActionAxis xActionAxis = ActionAxis::X;
  bool xInverted = false;
  bool xClampRotation = false;   // keep the local rotation within limits (RotateLocal only)
  float xClampNegative = 0.0f;   // degrees below 0 allowed
  float xClampPositive = 0.0f;   // degrees above 0 allowed
  bool xReturnToRest = false;    // turn back to the rest angle while idle (RotateLocal only)
  float xRestThreshold = 0.01f;  // degrees; never negative (accessor)
  float xRestSpeed = 20.0f;      // percent of the remaining angle per second; never negative (accessor)

  bool yAxisEnabled = true;
  engine::Ref<engine::Transform> yTarget;
  engine::Ref<engine::CharacterController> yCharacter;
  float yGravity = 0.0f;
  AxisAction yAction = AxisAction::RotateWorld;
  ActionAxis yActionAxis = ActionAxis::X;
  bool yInverted = false;
  bool yClampRotation = false;
  float yClampNegative = 0.0f;
  float yClampPositive = 0.0f;
  bool yReturnToRest = false;
  float yRestThreshold = 0.01f;
  float yRestSpeed = 20.0f;

  bool thumbInertia = false;                  // a released thumb glides back
  engine::Vector2 thumbDecay{2.0f, 2.0f};     // glide rate per second; never negative (accessor)
  bool smoothValue = false;                   // the value follows the speed-scaled axis gradually
  engine::Vector2 smoothing{100.0f, 100.0f};  // divisor of the per-frame approach, >= 1 (accessor)
  int guiDepth = 0;
  bool showZone = true;
  bool showThumb = true;
  bool showDeadZone = true;
  engine::AssetRef<engine::Texture> zoneTexture;
  engine::Color zoneColor = engine::Color::white;
  engine::AssetRef<engine::Texture> thumbTexture;
  engine::Color thumbColor = engine::Color::white;
  engine::AssetRef<engine::Texture> deadZoneTexture;

  // ---- Layout and state ----
  engine::Vector2 center;       // relative to the anchor point
  engine::Rect zoneRect;        // virtual GUI square of the zone; also the reserved area
  engine::Rect deadZoneRect;    // virtual GUI square of the dead zone
  engine::Vector2 anchorPoint;  // the anchor's point on the virtual screen
  bool isVisible = true;        // a dynamic joystick is showing
  int fingerIndex = -1;         // the platform finger id holding the joystick; -1 none
  bool moveEndReported = true;  // the end of the last movement has been reported
  float xRestAngle = 0.0f;      // rest angle of the targets, taken at start
  float yRestAngle = 0.0f;

  // ---- Accessors ----
  [[nodiscard]] engine::Vector2 StickAxis() const noexcept { return stickAxis; }
  [[nodiscard]] engine::Vector2 StickValue() const noexcept { return stickValue; }
  // The thumb offset over the stick radius; setting stores each component clamped to [-1, 1]
  // times the stick radius.
  [[nodiscard]] engine::Vector2 NormalizedThumb() const;
  void set_NormalizedThumb(const engine::Vector2& value);
  // How far inside the stick radius the held thumb's centre stops: the thumb radius while
  // keepThumbInside is on, else 0. Follows both settings however they are made.
  [[nodiscard]] float ThumbLimit() const noexcept;

  [[nodiscard]] JoystickAnchor Anchor() const noexcept { return anchor; }
  void set_Anchor(JoystickAnchor value);  // then lays out
  [[nodiscard]] engine::Vector2 Offset() const noexcept { return offset; }
  // Then lays out; a static joystick's centre moves with it at once.
  void set_Offset(const engine::Vector2& value);
  [[nodiscard]] float StickRadius() const noexcept { return stickRadius; }
  void set_StickRadius(float value);  // then lays out
  [[nodiscard]] float ThumbRadius() const noexcept { return thumbRadius; }
  // At most half the stick radius while keepThumbInside is on; then lays out.
  void set_ThumbRadius(float value);
  [[nodiscard]] bool KeepThumbInside() const noexcept { return keepThumbInside; }
  void set_KeepThumbInside(bool value);  // then lays out
  [[nodiscard]] JoystickInteraction Interaction() const noexcept { return interaction; }
  // DirectAction and PollOnly also switch useMessages off.
  void set_Interaction(JoystickInteraction value);
  [[nodiscard]] bool IsDynamic() const noexcept { return isDynamic; }
  // Ignored while the player runs (scene data sets the field); otherwise frees the joystick and
  // hides it (dynamic) or shows it at its offset (static).
  void set_IsDynamic(bool value);
  [[nodiscard]] engine::Ref<engine::Transform> XTarget() const noexcept { return xTarget; }
  // Also looks up the target's character controller; no target clears it and the gravity.
  void set_XTarget(const engine::Ref<engine::Transform>& target);
  [[nodiscard]] engine::Ref<engine::Transform> YTarget() const noexcept { return yTarget; }
  void set_YTarget(const engine::Ref<engine::Transform>& target);
  [[nodiscard]] AxisAction XAction() const noexcept { return xAction; }
  // Any action but RotateLocal switches that axis's clamp and return to rest off.
  void set_XAction(AxisAction value);
  [[nodiscard]] AxisAction YAction() const noexcept { return yAction; }
  void set_YAction(AxisAction value);
  // The rest values store their absolute value.
  [[nodiscard]] float XRestThreshold() const noexcept { return xRestThreshold; }
  void set_XRestThreshold(float value);
  [[nodiscard]] float YRestThreshold() const noexcept { return yRestThreshold; }
  void set_YRestThreshold(float value);
  [[nodiscard]] float XRestSpeed() const noexcept { return xRestSpeed; }
  void set_XRestSpeed(float value);
  [[nodiscard]] float YRestSpeed() const noexcept { return yRestSpeed; }
  void set_YRestSpeed(float value);
  [[nodiscard]] engine::Vector2 ThumbDecay() const noexcept { return thumbDecay; }
  void set_ThumbDecay(const engine::Vector2& value);  // negative components become 0
  [[nodiscard]] engine::Vector2 Smoothing() const noexcept { return smoothing; }
  void set_Smoothing(const engine::Vector2& value);  // components below 1 become 1

  // ---- Operations ----
  // Sets the anchor point for `at` (None: (0, 0); a value that is no anchor keeps it), then the
  // zone and dead-zone squares around anchorPoint + center.
  void Layout(JoystickAnchor at);
  // The frame work (see the header); does nothing unless playing and activated.
  void UpdateStick();
  // The factor that turns the thumb offset into the axis (see the header).
  [[nodiscard]] float DeadZoneFactor() const;
  // The rest angle of a block's target for `axis` in (-180, 180]; 0 without a target or for All.
  [[nodiscard]] static float GetRestAngle(const engine::Ref<engine::Transform>& target, ActionAxis axis);
  // Reports `kind` with a fresh StickEventInfo; a value that is no kind does nothing.
  void RaiseJoystickEvent(JoystickEventKind kind);

  // ---- Gesture handlers (subscribed while enabled) ----
  void OnFingerBegan(const GestureInfoPtr& info);
  void OnFingerHeld(const GestureInfoPtr& info);
  void OnFingerEnded(const GestureInfoPtr& info);
  void OnFingerTapped(const GestureInfoPtr& info);
  void OnFingerDoubleTapped(const GestureInfoPtr& info);

  // ---- Engine messages ----
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnGUI() override;

  // The centre C in screen pixels (origin bottom-left).
  [[nodiscard]] engine::Vector2 ScreenCenter() const;

 private:
  // One axis's action settings, as the frame work reads them.
  struct AxisBlock {
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::CharacterController> character;
    float gravity;
    AxisAction action;
    ActionAxis actionAxis;
    bool clampRotation;
    float clampNegative;
    float clampPositive;
    bool returnToRest;
    float restThreshold;
    float restSpeed;
    float restAngle;
  };
  [[nodiscard]] AxisBlock XBlock() const;
  [[nodiscard]] AxisBlock YBlock() const;

  // How far the held thumb's centre may go from the centre: stickRadius - ThumbLimit(), >= 0.
  [[nodiscard]] float ThumbReach() const;
  // The three conditions under which a held, ended or tapped gesture is ignored.
  [[nodiscard]] bool Ignores(const GestureInfo& info) const;
  [[nodiscard]] bool AcceptsDynamicTouch(const engine::Vector2& position) const;
  void Release();
  void ApplyDirectActions();
  void ApplyDirectAction(const AxisBlock& block, float amount);
  static void ClampRotation(const AxisBlock& block);
  static void ReturnToRest(const AxisBlock& block);
  void Unsubscribe();

  ControlReservation reserved_;
};

}  // namespace input

// Completes StickEventInfo for everyone who includes the joystick.
#include "input/virtual_controls/stick_event_info.h"
