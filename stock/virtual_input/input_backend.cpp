/*
 * Keeps named axes and buttons in maps per backend and answers reads and writes for them.
 * Registration runs through one helper that refuses null and lets the first holder of a name stay.
 * The touch backend finds or creates the entry for a name and then works on it, so a widget's
 * write and a script's read meet in the same object. The hardware backend passes reads to the
 * engine without consulting its maps and throws on button and axis writes.
 */
#include "stock/virtual_input/input_backend.h"

#include <string>

#include "platform/input/input.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"
#include "stock/virtual_input/input_names.h"

namespace stock {
namespace {

template <class Map, class Ptr>
void Register(Map& map, const Ptr& entry, std::string_view messageStart,
              std::vector<std::string>& virtualOnly) {
  // Checked before entry->name is read; the throw leaves both the map and the list untouched.
  if (!entry) throw engine::MissingReferenceError("a virtual input to register is missing");
  if (map.find(entry->name) != map.end()) {
    engine::Debug::LogError(std::string(messageStart) + entry->name + std::string(DuplicateNameMessageEnd));
    return;
  }
  // The key is a copy of the name, while the value shares the entry with its creator, so later
  // writes through the creator's pointer reach readers of the map.
  map.emplace(entry->name, entry);
  if (!entry->matchesEngineInput) virtualOnly.push_back(entry->name);
}

template <class Map>
void Remove(Map& map, std::string_view name) {
  // Erases by iterator because the transparent hash lets find take a string_view, which erase by
  // key accepts only from C++23 on. Just the map's share is released; other holders keep a working
  // entry.
  if (auto it = map.find(name); it != map.end()) map.erase(it);
}

[[noreturn]] void RefuseSetter() {
  throw engine::InvalidOperationError(std::string(HardwareInputSetterMessage));
}

}  // namespace

void InputBackend::AddAxis(const NamedAxisPtr& axis) {
  Register(axes, axis, DuplicateAxisMessageStart, virtualOnlyNames);
}

void InputBackend::AddButton(const NamedButtonPtr& button) {
  Register(buttons, button, DuplicateButtonMessageStart, virtualOnlyNames);
}

void InputBackend::RemoveAxis(std::string_view name) { Remove(axes, name); }
void InputBackend::RemoveButton(std::string_view name) { Remove(buttons, name); }

// Only looks: unlike Axis() below, a missing name is not registered.
NamedAxisPtr InputBackend::FindAxis(std::string_view name) const {
  const auto it = axes.find(name);
  return it == axes.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------
// Touch

NamedAxis& TouchInputBackend::Axis(std::string_view name) {
  if (auto it = axes.find(name); it != axes.end()) return *it->second;
  auto axis = std::make_shared<NamedAxis>(std::string(name));
  // The map takes its own share here, so the returned reference outlives the local pointer.
  AddAxis(axis);
  return *axis;
}

NamedButton& TouchInputBackend::Button(std::string_view name) {
  if (auto it = buttons.find(name); it != buttons.end()) return *it->second;
  auto button = std::make_shared<NamedButton>(std::string(name));
  AddButton(button);
  return *button;
}

// An axis stores a single value, so the raw flag makes no difference.
float TouchInputBackend::GetAxis(std::string_view name, bool /*raw*/) { return Axis(name).GetValue(); }
bool TouchInputBackend::GetButton(std::string_view name) { return Button(name).GetButton(); }
bool TouchInputBackend::GetButtonDown(std::string_view name) { return Button(name).GetButtonDown(); }
bool TouchInputBackend::GetButtonUp(std::string_view name) { return Button(name).GetButtonUp(); }
void TouchInputBackend::PressButton(std::string_view name) { Button(name).Press(); }
// A name not seen before is created and stamped too: released in frame 10, it reports GetButtonUp
// in frame 11 without any press.
void TouchInputBackend::ReleaseButton(std::string_view name) { Button(name).Release(); }
void TouchInputBackend::SetAxisToPositive(std::string_view name) { Axis(name).SetValue(1.0f); }
void TouchInputBackend::SetAxisToNegative(std::string_view name) { Axis(name).SetValue(-1.0f); }
void TouchInputBackend::SetAxisToZero(std::string_view name) { Axis(name).SetValue(0.0f); }
void TouchInputBackend::SetAxisValue(std::string_view name, float value) { Axis(name).SetValue(value); }

// ---------------------------------------------------------------------------------------------
// Hardware

float HardwareInputBackend::GetAxis(std::string_view name, bool raw) {
  return raw ? engine::Input::GetAxisRaw(name) : engine::Input::GetAxis(name);
}
bool HardwareInputBackend::GetButton(std::string_view name) { return engine::Input::GetButton(name); }
bool HardwareInputBackend::GetButtonDown(std::string_view name) { return engine::Input::GetButtonDown(name); }
bool HardwareInputBackend::GetButtonUp(std::string_view name) { return engine::Input::GetButtonUp(name); }
void HardwareInputBackend::PressButton(std::string_view) { RefuseSetter(); }
void HardwareInputBackend::ReleaseButton(std::string_view) { RefuseSetter(); }
void HardwareInputBackend::SetAxisToPositive(std::string_view) { RefuseSetter(); }
void HardwareInputBackend::SetAxisToNegative(std::string_view) { RefuseSetter(); }
void HardwareInputBackend::SetAxisToZero(std::string_view) { RefuseSetter(); }
void HardwareInputBackend::SetAxisValue(std::string_view, float) { RefuseSetter(); }
// The pointer setters of the base class do not throw on this backend; they write virtualPointer,
// which this read ignores.
engine::Vector3 HardwareInputBackend::PointerPosition() { return engine::Input::mousePosition(); }

}  // namespace stock
