#pragma once
// TouchGestureEngine: the multi-touch gesture engine. One component on a scene object turns the
// touches of every frame into gesture reports: taps, double taps, long presses, drags and swipes
// of each finger, and taps, long presses, pinches, twists, drags and swipes of a pair. Each report
// is a fresh GestureInfo (gesture_info.h) delivered as one of 35 static events (gesture_events.h)
// or, in broadcast mode, as engine messages named after its kind.
//
// Other scripts never hold the engine: the static operations act on the active instance, the
// first engine to awake while no live one is active (a second one stays idle; after a scene load
// the destroyed instance reads as none and the next engine to awake takes over). A static
// operation without an active engine throws MissingReferenceError.
//
// ---- One frame (Update), while gesturesEnabled is set on the active instance ----
//   1. count = the touch count; when it is above 0 and not 2 but was 2 last frame: PairCanceled.
//   2. Polling: slot i gets the record of touch i (i < 10). A finger keeps its record (state,
//      start, pick) from frame to frame even when its index changes; a finger first seen gets a
//      new record in state New with phase Began whatever the platform reports; a finger no
//      longer reported loses its record without an end report.
//   3. The pair machine when count is 2 and twoFingerEnabled is set; otherwise the pair is reset
//      (without a report).
//   4. The one-finger machine for every occupied slot, slots 0 to 9 in order.
// So in a frame in which two fingers touch down, PairBegan comes before either FingerBegan.
// Times are real time (Time::realtimeSinceStartup), one clock value for the whole frame; one
// actionStartTime for the whole engine: any finger's touch-down or pair step restarts it.
//
// ---- One finger, per frame (down = phase Began, Moved or Stationary; rows tried in order) ----
//   from          condition                                   to          reports
//   New           processed                                   Touching    FingerBegan (action 0)
//   any           phase Canceled                              Cancelled   then its end row
//   Touching      down, phase Stationary, elapsed >= longPressTime  LongPressing  FingerLongPressBegan
//   LongPressing  down, outside the still radius              New         FingerLongPressEnded
//   Touching      down, outside the radius, picked object     Dragging    FingerDragBegan
//   Touching      down, outside the radius, nothing picked    Swiping     FingerSwipeBegan
//   Dragging / Swiping / LongPressing   down                  same        FingerDragged / FingerSwiped /
//                                                                         FingerLongPressed, FingerHeld
//   Touching / New  down                                      same        FingerHeld
//   Dragging      ended        FingerDragEnded (direction, length, vector start -> end), FingerEnded
//   Swiping       ended        FingerSwipeEnded (the same values), FingerEnded
//   LongPressing  ended        FingerLongPressEnded, FingerEnded
//   Cancelled     ended        FingerCanceled (action 0), FingerEnded
//   Touching      ended, inside the radius    FingerTapped (tap count < 2) or FingerDoubleTapped,
//                                             FingerEnded
//   Touching      ended, outside the radius   DragBegan, Dragged, DragEnded (or the Swipe three),
//                                             FingerEnded
// The slot is emptied after FingerEnded. "Inside the still radius": at most stillRadius pixels
// from startPosition. A long press needs a frame the platform reports Stationary. Per-frame
// reports carry the platform's frame movement as swipeVector and its direction as swipe.
//
// ---- A pair, per frame while exactly two touches are down (rows tried in order) ----
//   New           two touches                                 PairTouching  PairBegan
//   any           a finger's phase Canceled                   Cancelled     then the end row
//   PairTouching  elapsed >= longPressTime, both fingers still  LongPressing  PairLongPressBegan
//   any           pinch on, distance changed >= pinchStartDistance  Pinching  end report of the
//                 last frame's state (unless Pinching), PairPinchedIn / PairPinchedOut
//   Pinching      pinch on, distance changed by less          Pinching      PairPinchedIn / Out
//   any           twist on, frame rotation > twistStartAngle  Twisting      end report of the
//                 current state (unless Twisting), PairTwisted
//   Twisting      twist on, rotation within the angle         Twisting      PairTwisted
//   any           fingers move the same way                   (flag set)    end report of the
//                 current state (unless PairTouching), PairDragBegan (on a common pick) or
//                 PairSwipeBegan, once
//   any           fingers move opposite ways                  (flags cleared)  none
//   any           down                                        same          PairDragged / PairSwiped
//                                                                           when flagged, PairHeld
//   any           a finger ended, or Cancelled                New           the state's end report,
//                 PairDragEnded / PairSwipeEnded when flagged, PairEnded
// End reports: PairTouching -> PairTapped (both tap counts <= 1) or PairDoubleTapped;
// LongPressing -> PairLongPressEnded; Pinching -> PairPinchEnded; Twisting -> PairTwistEnded.
// The first frame whose touch count is above 0 but no longer 2 begins with PairCanceled, also
// with pairs off: a third finger cancels the pair at once (no PairEnded), and a staggered lift
// gives PairEnded in the lift frame and PairCanceled in the next. PairLongPressed is never
// reported.
//
// ---- Over the user interface ----
// With uiLayerTestEnabled, a finger whose touch-down ray (through any of uiCameras) hits uiLayers
// has every report but FingerEnded and FingerCanceled withheld until it lifts; a pair both of
// whose fingers are over the interface has its reports withheld until the next pair begins.
//
// ---- Delivery ----
// broadcastMode off: the report's event only. On: the report is sent as the message named after
// its kind (NameOf(kind), e.g. "FingerTapped") with the GestureInfoPtr as argument, first to
// messageTarget (unless it is the picked object), then to the picked object or, when nothing is
// picked, to the engine's own object. No receiving method is required; a receiver declares one
// taking `const GestureInfoPtr&` in its method table. In broadcast mode one-finger reports also
// raise their event (after the messages) when alsoRaiseEvents is set; pair reports never do.
// Destroyed receivers are passed over.
//
// ---- Reserved areas ----
// Rectangles of the 1024 x 768 virtual GUI screen (GuiScaler) that on-screen controls reserve.
// A one-finger report inside one (scaled to pixels, flipped to screen coordinates) is still
// delivered, with isOverReservedArea set.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "input/gestures/finger_record.h"
#include "input/gestures/gesture_events.h"
#include "input/gestures/gesture_info.h"
#include "input/gestures/gesture_input_simulator.h"
#include "platform/input/key_code.h"
#include "platform/math/geometry.h"
#include "platform/object/game_object.h"
#include "platform/object/layer_mask.h"
#include "platform/render/camera.h"

namespace input {

// Warning at start-up: pickOnTouch is set but the scene has no main camera.
inline constexpr std::string_view NoPickCameraText =
    "TouchGestureEngine: no main camera to pick objects with.";
// Warning on every pick attempt without a picking camera.
inline constexpr std::string_view PickCameraMissingText =
    "TouchGestureEngine: the picking camera is missing; nothing is picked.";

class TouchGestureEngine final : public engine::Script, public GestureEventTable {
 public:
  ENGINE_COMPONENT(TouchGestureEngine)

  static constexpr int kFingerSlots = 10;
  // The distance of every pick ray: the largest float.
  static constexpr float kPickDistance = 3.4028235e38f;

  // ---- Settings (the scene may override them) ----
  bool gesturesEnabled = true;   // the engine works only while set (static Enabled)
  bool useTouchInput = false;    // read real touches even when simulated input is asked for
  bool simulateTouches = false;  // poll the mouse and keys (GestureInputSimulator), not the screen
  bool broadcastMode = false;    // deliver reports as messages
  engine::Ref<engine::GameObject> messageTarget;  // extra message receiver in broadcast mode
  bool alsoRaiseEvents = false;                   // in broadcast mode, also raise the one-finger events
  bool twoFingerEnabled = true;
  bool twistEnabled = true;
  bool pinchEnabled = true;
  engine::Ref<engine::Camera> pickCamera;  // the main camera at start-up when unset
  bool pickOnTouch = false;                // pick under a finger (and a pair) at touch-down
  engine::LayerMask pickLayers{0};         // layers picking can hit; none by default
  float stillRadius = 25.0f;               // pixels
  float longPressTime = 1.0f;              // seconds
  float swipeDirectionThreshold = 0.85f;   // least dot product with an axis for a named direction
  float pinchStartDistance = 0.0f;         // pixels of distance change in one frame
  float twistStartAngle = 1.0f;            // degrees of rotation in one frame (exceeded)
  bool uiLayerTestEnabled = false;
  engine::LayerMask uiLayers{0};
  std::vector<engine::Ref<engine::Camera>> uiCameras;
  std::vector<engine::Rect> reservedAreas;  // virtual GUI rectangles
  bool reservedAreasEnabled = true;
  engine::KeyCode pinchTwistKey = engine::KeyCode::LeftAlt;    // mirrored second finger
  engine::KeyCode pairMoveKey = engine::KeyCode::LeftControl;  // second finger at a fixed offset

  // ---- State (written by the engine; readable for tools and tests) ----
  std::unique_ptr<GestureInputSimulator> inputSimulator;  // made at start-up
  bool overUiLatch = false;  // the current (or last) pair began over the user interface
  GestureState pairState = GestureState::New;
  GestureState previousPairState = GestureState::New;  // at the end of the last pair frame
  float actionStartTime = 0.0f;                        // real time of the latest gesture start, both machines
  std::array<FingerRecordPtr, kFingerSlots> fingers{};
  engine::Ref<engine::GameObject> pairPickedObject;
  engine::Ref<engine::GameObject> previousPairPickedObject;  // as at the start of the frame
  engine::Vector2 pairStartPosition;                         // midpoint when the pair began
  int firstFingerIndex = 0;
  int secondFingerIndex = 0;
  engine::Vector2 previousMidpoint;
  float previousDistance = 0.0f;
  bool pairDragging = false;
  bool pairSwiping = false;
  int previousTouchCount = 0;

  // The active engine.
  static engine::Ref<TouchGestureEngine> instance;

  // ---- Static operations: all act on the active engine ----
  [[nodiscard]] static bool Enabled();
  // true also empties every slot (each finger starts anew); false leaves them.
  static void set_Enabled(bool value);
  // Touches this frame as the engine counts them (the platform's count on a touch device).
  [[nodiscard]] static int TouchCount();
  [[nodiscard]] static engine::Ref<engine::Camera> PickCamera();
  static void set_PickCamera(const engine::Ref<engine::Camera>& camera);
  [[nodiscard]] static bool TwoFingerEnabled();
  static void set_TwoFingerEnabled(bool value);
  [[nodiscard]] static bool TwistEnabled();
  static void set_TwistEnabled(bool value);
  [[nodiscard]] static bool PinchEnabled();
  static void set_PinchEnabled(bool value);
  [[nodiscard]] static bool PickOnTouch();
  static void set_PickOnTouch(bool value);
  [[nodiscard]] static engine::Ref<engine::GameObject> MessageTarget();
  static void set_MessageTarget(const engine::Ref<engine::GameObject>& target);
  [[nodiscard]] static float StillRadius();
  static void set_StillRadius(float pixels);
  [[nodiscard]] static float LongPressTime();
  static void set_LongPressTime(float seconds);
  [[nodiscard]] static float SwipeDirectionThreshold();
  static void set_SwipeDirectionThreshold(float value);
  [[nodiscard]] static float PinchStartDistance();
  static void set_PinchStartDistance(float pixels);
  [[nodiscard]] static float TwistStartAngle();
  static void set_TwistStartAngle(float degrees);
  [[nodiscard]] static bool ReservedAreasEnabled();
  static void set_ReservedAreasEnabled(bool value);
  // Appends a virtual GUI rectangle (duplicates allowed).
  static void AddReservedArea(const engine::Rect& area);
  // Removes the first equal rectangle (exact equality); true if one was removed.
  static bool RemoveReservedArea(const engine::Rect& area);
  // Picks at the current position of the finger with that id; none when no slot holds it.
  [[nodiscard]] static engine::Ref<engine::GameObject> GetPickedObjectAt(int fingerId);
  // Whether the finger in the lowest occupied slot (only that one) lies in the rectangle; with
  // guiSpace the rectangle is in GUI pixels and flipped first. False when no finger is down.
  [[nodiscard]] static bool IsFingerInRect(bool guiSpace, const engine::Rect& rect);
  // Position of the finger with that id; zero when no slot holds it.
  [[nodiscard]] static engine::Vector2 GetFingerPosition(int fingerId);
  // Puts that finger back to New: next frame it starts over with a fresh FingerBegan.
  static void ResetFinger(int fingerId);
  // Raises the event of `kind` with `info`; a value that is no kind (0, 36, ...) does nothing.
  static void RaiseEvent(GestureEventKind kind, const GestureInfoPtr& info);

  // ---- Engine messages ----
  void Awake() override { Init(); }
  // Start-up: makes the simulator, becomes the active engine when there is none, and takes the
  // main camera as pickCamera when unset (warning NoPickCameraText if none and pickOnTouch).
  void Init();
  void Update() override;

  // ---- Instance operations ----
  // Fills slots 0 .. count - 1 from real touches (realTouches or useTouchInput) or from the
  // simulator (which keeps the other slots), its records timed at `now`.
  void PollFingers(bool realTouches, int count, float now);
  void ClearFingers();
  // The object whose collider on pickLayers the picking camera's ray through the screen position
  // hits first, or none (warning PickCameraMissingText without a picking camera).
  [[nodiscard]] engine::Ref<engine::GameObject> PickObject(const engine::Vector2& screenPosition) const;
  // With uiLayerTestEnabled: whether the slot's finger is over uiLayers through any of uiCameras.
  [[nodiscard]] bool IsOverUiLayer(int slot) const;
  // With reservedAreasEnabled: whether the slot's finger lies in a reserved area.
  [[nodiscard]] bool IsInReservedArea(int slot) const;
  // The record in the lowest slot holding that finger id, or none.
  [[nodiscard]] FingerRecordPtr GetFingerById(int fingerId) const;
  // Within stillRadius of its startPosition (a finger exactly on the radius is still).
  [[nodiscard]] bool IsFingerStationary(const FingerRecord& record) const;
  // Up / Down when the unit movement is within swipeDirectionThreshold of the vertical axis (and
  // more vertical than horizontal), else Right / Left likewise, else Other (also for no movement).
  [[nodiscard]] SwipeDirection GetSwipeDirection(const engine::Vector2& from,
                                                 const engine::Vector2& to) const;
  // Rotation of the pair's line (second finger to first) since the last twist evaluation, in
  // degrees, counter-clockwise positive; 0 when a pair slot is empty.
  [[nodiscard]] float GetTwistAngle() const;
  // The lowest occupied slot above `after`; 9 when there is none.
  [[nodiscard]] int FindNextFinger(int after) const;
  // atan2(a.x b.y - a.y b.x, a . b), radians.
  [[nodiscard]] static float SignedAngle(const engine::Vector2& a, const engine::Vector2& b);

 private:
  // one_finger.cpp
  void UpdateFinger(int slot, float now);
  void RaiseFingerGesture(int slot, GestureEventKind kind, FingerRecord& record, SwipeDirection swipe,
                          float actionTime, float swipeLength, const engine::Vector2& swipeVector);
  // two_finger.cpp
  void UpdateTwoFingers(float now);
  void EndTwoFingerGesture(GestureState state, bool finished, const engine::Vector2& start,
                           const engine::Vector2& position, const engine::Vector2& delta, float elapsed,
                           float distance);
  void RaiseTwoFingerGesture(GestureEventKind kind, SwipeDirection swipe, const engine::Vector2& start,
                             const engine::Vector2& position, const engine::Vector2& delta, float actionTime,
                             float swipeLength, const engine::Vector2& swipeVector, float twistAngle,
                             float deltaPinch, float distance);
  // delivery.cpp
  void DeliverFingerGesture(GestureEventKind kind, const GestureInfoPtr& info);
  void DeliverTwoFingerGesture(GestureEventKind kind, const GestureInfoPtr& info);
  void BroadcastFingerGesture(GestureEventKind kind, const GestureInfoPtr& info);
  void BroadcastTwoFingerGesture(GestureEventKind kind, const GestureInfoPtr& info);
  void SendReport(GestureEventKind kind, const GestureInfoPtr& info);
  // A cleared report to fill: the last one again when nobody kept it, else a new one.
  [[nodiscard]] GestureInfoPtr NewReport();
  // picking.cpp
  [[nodiscard]] bool IsOverUi(const engine::Vector2& screenPosition) const;
  [[nodiscard]] bool InReservedArea(const engine::Vector2& screenPosition) const;

  // The active engine; throws MissingReferenceError when there is none.
  [[nodiscard]] static TouchGestureEngine& Active();

  // The pair's two records while UpdateTwoFingers runs (kept even if a handler empties slots).
  FingerRecordPtr pairFirst_;
  FingerRecordPtr pairSecond_;
  // The last report handed out, reused by NewReport once only this engine holds it.
  GestureInfoPtr spareReport_;
};

// Forgets the active engine and empties the 35 event lists (test fixtures).
void ResetGesturesForTests();

}  // namespace input
