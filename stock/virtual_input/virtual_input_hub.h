#pragma once
// The virtual input hub: one process-wide point through which the stock scripts read named axes,
// named buttons and a pointer position, whatever produces them.
//
// Two backends stand behind it (input_backend.h): the touch backend, whose values the on-screen
// widgets write, and the hardware backend, which passes every read on to the engine's input
// table and mouse. The hub starts on the touch backend and keeps both for the life of the
// process; scene loads do not reset them.
//
// Frame table of a button on the touch backend (N = Time::frameCount() of the press):
//   frame      N          N + 1       N + 2 ...   R (release)   R + 1
//   GetButton  true       true        true        false         false
//   Down       false      true        false       false         false
//   Up         false      false       false       false         true
// So a press made in any script of frame N is seen once by every reader in frame N + 1, whatever
// the order the scripts run in. A second press without a release keeps the first frame.
//
// Ownership: axes and buttons are shared. A widget keeps writing the axis it holds after the
// hub has dropped it (two buttons share one axis and one removes it; a widget's axis clashed
// with an existing name), so the hub and its writers hold them by shared_ptr.

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/vector.h"

namespace stock {

enum class InputBackendKind : int { Hardware = 0, Touch = 1 };

class NamedAxis {
 public:
  // `matchesEngineInput`: the name is also one of the engine's input table.
  explicit NamedAxis(std::string name, bool matchesEngineInput = true);

  [[nodiscard]] const std::string& GetName() const noexcept { return name; }
  [[nodiscard]] bool UsesEngineAxis() const noexcept { return matchesEngineInput; }
  // Both give the stored value; it is stored unchanged (no clamping).
  [[nodiscard]] float GetValue() const noexcept { return value; }
  [[nodiscard]] float GetRawValue() const noexcept { return value; }
  void SetValue(float v) noexcept { value = v; }
  // Removes the hub's registration of this name (whichever axis holds it).
  void Unregister() const;

  std::string name;
  float value = 0.0f;
  bool matchesEngineInput = true;
};

class NamedButton {
 public:
  static constexpr int kNeverFrame = -5;

  explicit NamedButton(std::string name, bool matchesEngineInput = true);

  // Pressed from released: remembers the frame. Already pressed: nothing changes.
  void Press();
  // Every release remembers its frame.
  void Release();
  [[nodiscard]] bool GetButton() const noexcept { return pressed; }
  // True during the frame after the press, and after the release.
  [[nodiscard]] bool GetButtonDown() const;
  [[nodiscard]] bool GetButtonUp() const;
  void Unregister() const;

  std::string name;
  bool matchesEngineInput = true;
  int lastPressedFrame = kNeverFrame;
  int releasedFrame = kNeverFrame;
  bool pressed = false;
};

using NamedAxisPtr = std::shared_ptr<NamedAxis>;
using NamedButtonPtr = std::shared_ptr<NamedButton>;

class InputBackend;
class TouchInputBackend;
class HardwareInputBackend;

// Every operation forwards to the active backend.
class VirtualInputHub {
 public:
  VirtualInputHub() = delete;

  // Touch or Hardware becomes active; any other value changes nothing. Nothing is copied.
  static void SelectBackend(InputBackendKind kind);

  [[nodiscard]] static bool HasAxis(std::string_view name);
  [[nodiscard]] static bool HasButton(std::string_view name);
  // A name already registered: an error line, and the first registration stays. A null axis or
  // button throws MissingReferenceError.
  static void AddAxis(const NamedAxisPtr& axis);
  static void AddButton(const NamedButtonPtr& button);
  // Not registered: nothing happens.
  static void RemoveAxis(std::string_view name);
  static void RemoveButton(std::string_view name);
  // The registered axis, or null.
  [[nodiscard]] static NamedAxisPtr FindAxis(std::string_view name);

  [[nodiscard]] static float GetAxis(std::string_view name);
  [[nodiscard]] static float GetAxisRaw(std::string_view name);
  [[nodiscard]] static bool GetButton(std::string_view name);
  [[nodiscard]] static bool GetButtonDown(std::string_view name);
  [[nodiscard]] static bool GetButtonUp(std::string_view name);

  // Setters: on the hardware backend they throw InvalidOperationError (HardwareInputSetterMessage).
  static void PressButton(std::string_view name);
  static void ReleaseButton(std::string_view name);
  static void SetAxisToPositive(std::string_view name);
  static void SetAxisToNegative(std::string_view name);
  static void SetAxisToZero(std::string_view name);
  static void SetAxisValue(std::string_view name, float value);

  // The touch backend's virtual pointer, or the engine's mouse on the hardware backend.
  [[nodiscard]] static engine::Vector3 PointerPosition();
  static void SetPointerX(float x);
  static void SetPointerY(float y);
  static void SetPointerZ(float z);

  // The backends (created on first use: touch, then hardware; touch active).
  [[nodiscard]] static InputBackend& activeBackend();
  [[nodiscard]] static TouchInputBackend& touchBackend();
  [[nodiscard]] static HardwareInputBackend& hardwareBackend();

  // Recreates both backends, in order, with touch active (test fixtures).
  static void ResetForTesting();

 private:
  [[nodiscard]] static float ReadAxis(std::string_view name, bool raw);
};

}  // namespace stock
