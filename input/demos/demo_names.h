/*
 * Supplies the demonstrations' strings as compile-time views over literals, which stay valid for
 * the whole run and need no cleanup. They fall into two kinds: lookup keys, which must match the
 * scene content exactly, and display texts, which can be reworded without changing behaviour.
 * Prefixes and separators are joined directly to the value next to them, so their spaces are part
 * of the layout.
 */
#pragma once
// Every text of the gesture demonstration scripts and panels: the object, child and resource
// names they look up, the property they colour, and what their labels and panels show. One name,
// one text; the demonstration scenes build their content with these names.

#include <string_view>

namespace input {

// ---- Looked up by the scripts ----
inline constexpr std::string_view TextMeshTypeName = "TextMesh";  // the 3-D text mesh component
inline constexpr std::string_view ColorPropertyName = "_Color";   // material colour property
inline constexpr std::string_view TapChildName = "TapMarker";
inline constexpr std::string_view PinchLabelChildName = "PinchLabel";
inline constexpr std::string_view TwistLabelChildName = "TwistLabel";
// PairDraggedDemo passes this to ChildLabel at Start, which throws when no child has the name, so
// the constant and the scene's child must be renamed together.
inline constexpr std::string_view DragLabelChildName = "DragLabel";
inline constexpr std::string_view LongPressLabelChildName = "LongPressLabel";
inline constexpr std::string_view TouchLabelChildName = "TouchLabel";
// Searched for in the whole scene by GameObject::Find, not among one object's children, so a
// second object with this name would make the result ambiguous.
inline constexpr std::string_view LayerLabelObjectName = "LayerLabel";
inline constexpr std::string_view SwipeLabelObjectName = "SwipeLabel";

// ---- Prefabs loaded by path ----
inline constexpr std::string_view TapChildResource = "Demos/TapMarker";
inline constexpr std::string_view SpawnBallResource = "Demos/SpawnBall";
inline constexpr std::string_view SpawnChildResource = "Demos/SpawnCore";
inline constexpr std::string_view SwipeTrailResource = "Demos/SwipeTrail";

// ---- Label texts ----
inline constexpr std::string_view NumberFormat = "F2";  // numbers on the labels
inline constexpr std::string_view PinchTextPrefix = "Pinch: ";
inline constexpr std::string_view PinchResetText = "Pinch me";
inline constexpr std::string_view ReservedAreaBoxText = "Reserved area";
// The trailing space separates the appended layer name: a layer called Water gives "Layer: Water".
inline constexpr std::string_view LayerTextPrefix = "Layer: ";
// Written to the label when a touch begins over a reserved area; ReservedAreaBoxText is the
// caption drawn on the boxes themselves.
inline constexpr std::string_view ReservedAreaText = "Touch in a reserved area";
inline constexpr std::string_view NothingPickedText = "Nothing picked";
inline constexpr std::string_view TwistTextPrefix = "Twist: ";
inline constexpr std::string_view TwistResetText = "Twist me";
// Stands between the swipe direction and the angle: Up with 90 reads "Up / 90.00".
inline constexpr std::string_view DragAngleSeparator = " / ";
// PairDraggedDemo writes this only when it resets, not at Start, so until then the label shows the
// text it has in the scene.
inline constexpr std::string_view DragResetText = "Drag me with two fingers";
inline constexpr std::string_view LongPressResetText = "Long press me with two fingers";
inline constexpr std::string_view SwipeTextPrefix = "Swipe: ";
inline constexpr std::string_view SwipeVectorSeparator = " / ";
inline constexpr std::string_view SwipeAngleSeparator = " / ";
inline constexpr std::string_view TouchTimePrefix = "Touch time: ";
inline constexpr std::string_view TouchResetText = "Touch me with two fingers";

// ---- Panels ----
inline constexpr std::string_view DemoMenuSceneName = "TouchDemoMenu";
inline constexpr std::string_view BackButtonText = "Back";
inline constexpr std::string_view MenuPanelTitleText = "Touch gesture demonstrations";
inline constexpr std::string_view MenuPanelLineTextA = "Touch the screen with one finger to turn the view.";
// Describes the touch counts that GestureCameraOrbit::OnFingerHeld tests (2 forward, 3 back), so a
// change there needs a new text here.
inline constexpr std::string_view MenuPanelLineTextB =
    "Hold two fingers down to move forward, three to move back.";
inline constexpr std::string_view MenuPanelLineTextC = "Each demonstration scene shows other gestures.";
inline constexpr std::string_view InfoPanelAText =
    "Tap a ball to mark it, drag it to throw it, pinch it to resize it; touch empty space for a new ball.";
inline constexpr std::string_view InfoPanelBTitleText = "Two-finger gestures";
// TouchDemoInfoPanelB draws the lettered lines in the order A to E, below the title.
inline constexpr std::string_view InfoPanelBLineTextA = "Pinch the first object.";
inline constexpr std::string_view InfoPanelBLineTextB = "Twist the second object.";
inline constexpr std::string_view InfoPanelBLineTextC = "Drag the third object with two fingers.";
inline constexpr std::string_view InfoPanelBLineTextD =
    "Tap, double tap or long press the others with two fingers.";
inline constexpr std::string_view InfoPanelBLineTextE = "Swipe two fingers over empty space.";
inline constexpr std::string_view InfoPanelCLineTextA = "Touch an object to see its layer.";
// The boxes meant here are the ones LayerPickDemo draws over its two areas.
inline constexpr std::string_view InfoPanelCLineTextB = "Touches in the boxes are over reserved areas.";
inline constexpr std::string_view GestureSettingsTitleText = "Gesture settings";
// Caption only: the on or off state lives in GestureSettingsPanel, so rewording it does not affect
// the setting.
inline constexpr std::string_view TwistToggleText = "Twist";
inline constexpr std::string_view PinchToggleText = "Pinch";
inline constexpr std::string_view JoystickPanelToggleText = "Joystick settings";
inline constexpr std::string_view SmoothingToggleText = "Smoothing";
inline constexpr std::string_view SmoothingXLabel = "Smoothing X: ";
inline constexpr std::string_view SmoothingYLabel = "Smoothing Y: ";
inline constexpr std::string_view SpeedXLabel = "Speed X: ";
inline constexpr std::string_view SpeedYLabel = "Speed Y: ";
// Rounds the display only: a slider at 12.34 reads 12.3, while the joystick is given the unrounded
// value.
inline constexpr std::string_view SliderNumberFormat = "F1";  // slider values on the labels
inline constexpr std::string_view InvertXToggleText = "Invert X";
inline constexpr std::string_view InvertYToggleText = "Invert Y";

}  // namespace input
