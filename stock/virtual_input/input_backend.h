#pragma once
// The hub's backends (virtual_input_hub.h). Each keeps its own maps of registered axes and
// buttons: what was registered while one was active is not seen by the other.
//
// Touch: every operation that takes a name first registers it when it is new (a fresh axis or
// button, through the hub), so a reader that polls before a widget registers has made the entry
// the widget must adopt. Reads give the stored values; buttons answer by frame count.
// Hardware: reads go to the engine's Input (GetAxis or GetAxisRaw, the buttons, mousePosition);
// its maps fill only through explicit AddAxis / AddButton; every setter throws.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

namespace detail {
struct NameHash {
  using is_transparent = void;
  [[nodiscard]] std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
}  // namespace detail

class InputBackend {
 public:
  InputBackend() = default;
  virtual ~InputBackend() = default;
  InputBackend(const InputBackend&) = delete;
  InputBackend& operator=(const InputBackend&) = delete;

  virtual float GetAxis(std::string_view name, bool raw) = 0;
  virtual bool GetButton(std::string_view name) = 0;
  virtual bool GetButtonDown(std::string_view name) = 0;
  virtual bool GetButtonUp(std::string_view name) = 0;
  virtual void PressButton(std::string_view name) = 0;
  virtual void ReleaseButton(std::string_view name) = 0;
  virtual void SetAxisToPositive(std::string_view name) = 0;
  virtual void SetAxisToNegative(std::string_view name) = 0;
  virtual void SetAxisToZero(std::string_view name) = 0;
  virtual void SetAxisValue(std::string_view name, float value) = 0;
  virtual engine::Vector3 PointerPosition() = 0;

  [[nodiscard]] bool HasAxis(std::string_view name) const { return axes.find(name) != axes.end(); }
  [[nodiscard]] bool HasButton(std::string_view name) const { return buttons.find(name) != buttons.end(); }
  void AddAxis(const NamedAxisPtr& axis);
  void AddButton(const NamedButtonPtr& button);
  void RemoveAxis(std::string_view name);
  void RemoveButton(std::string_view name);
  [[nodiscard]] NamedAxisPtr FindAxis(std::string_view name) const;
  void SetPointerX(float x) noexcept { virtualPointer.x = x; }
  void SetPointerY(float y) noexcept { virtualPointer.y = y; }
  void SetPointerZ(float z) noexcept { virtualPointer.z = z; }

  engine::Vector3 virtualPointer;
  detail::NameMap<NamedAxisPtr> axes;
  detail::NameMap<NamedButtonPtr> buttons;
  // Names registered as not matching an engine input (kept as a record only).
  std::vector<std::string> virtualOnlyNames;
};

class TouchInputBackend final : public InputBackend {
 public:
  float GetAxis(std::string_view name, bool raw) override;
  bool GetButton(std::string_view name) override;
  bool GetButtonDown(std::string_view name) override;
  bool GetButtonUp(std::string_view name) override;
  void PressButton(std::string_view name) override;
  void ReleaseButton(std::string_view name) override;
  void SetAxisToPositive(std::string_view name) override;
  void SetAxisToNegative(std::string_view name) override;
  void SetAxisToZero(std::string_view name) override;
  void SetAxisValue(std::string_view name, float value) override;
  engine::Vector3 PointerPosition() override { return virtualPointer; }

 private:
  // The registered entry, registered first when the name is new.
  NamedAxis& Axis(std::string_view name);
  NamedButton& Button(std::string_view name);
};

class HardwareInputBackend final : public InputBackend {
 public:
  float GetAxis(std::string_view name, bool raw) override;
  bool GetButton(std::string_view name) override;
  bool GetButtonDown(std::string_view name) override;
  bool GetButtonUp(std::string_view name) override;
  void PressButton(std::string_view name) override;
  void ReleaseButton(std::string_view name) override;
  void SetAxisToPositive(std::string_view name) override;
  void SetAxisToNegative(std::string_view name) override;
  void SetAxisToZero(std::string_view name) override;
  void SetAxisValue(std::string_view name, float value) override;
  engine::Vector3 PointerPosition() override;
};

}  // namespace stock
