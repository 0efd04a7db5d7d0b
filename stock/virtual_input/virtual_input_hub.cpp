/*
 * Routes static input calls to whichever of two backends is active, and times button presses by
 * frame count. The backends live in one lazily created state object, which every hub call reaches
 * through State(). Buttons only store the frames of their last press and release; the down and up
 * answers are worked out at read time, so nothing has to be cleared each frame.
 */
#include "stock/virtual_input/virtual_input_hub.h"

#include <memory>

#include "platform/loop/time.h"
#include "stock/virtual_input/input_backend.h"

namespace stock {
namespace {

struct Backends {
  std::unique_ptr<TouchInputBackend> touch = std::make_unique<TouchInputBackend>();
  std::unique_ptr<HardwareInputBackend> hardware = std::make_unique<HardwareInputBackend>();
  // Non-owning. It must stay declared after touch, since members are initialised in declaration
  // order and this one reads touch.
  InputBackend* active = touch.get();
};

// A function-local static is built on the first call, so other static initialisers can use the hub
// whatever their order.
Backends& State() {
  static Backends backends;
  return backends;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Axes and buttons

NamedAxis::NamedAxis(std::string inputName, bool matchesEngine)
    : name(std::move(inputName)), matchesEngineInput(matchesEngine) {}

// Acts on the backend active at the time of the call, which need not be the one the axis was added
// to.
void NamedAxis::Unregister() const { VirtualInputHub::RemoveAxis(name); }

NamedButton::NamedButton(std::string inputName, bool matchesEngine)
    : name(std::move(inputName)), matchesEngineInput(matchesEngine) {}

void NamedButton::Press() {
  // Keeps repeated calls from moving the frame: pressed in frames 10 and 11, the button reports
  // down in frame 11 only, not again in 12.
  if (pressed) return;
  pressed = true;
  lastPressedFrame = engine::Time::frameCount();
}

// The press frame is left alone, so a press and release both made in frame 10 still give down and
// up in frame 11, with GetButton false.
void NamedButton::Release() {
  pressed = false;
  releasedFrame = engine::Time::frameCount();
}

// Entries start at kNeverFrame (-5), which would need a frame count of -4 to match, so an
// untouched button reports neither down nor up.
bool NamedButton::GetButtonDown() const { return engine::Time::frameCount() == lastPressedFrame + 1; }
bool NamedButton::GetButtonUp() const { return engine::Time::frameCount() == releasedFrame + 1; }

void NamedButton::Unregister() const { VirtualInputHub::RemoveButton(name); }

// ---------------------------------------------------------------------------------------------
// The hub

InputBackend& VirtualInputHub::activeBackend() { return *State().active; }
TouchInputBackend& VirtualInputHub::touchBackend() { return *State().touch; }
HardwareInputBackend& VirtualInputHub::hardwareBackend() { return *State().hardware; }

// Moving the unique_ptrs keeps the new backends at their addresses, so the copied active pointer
// stays valid. References obtained earlier from the backend accessors dangle afterwards.
void VirtualInputHub::ResetForTesting() { State() = Backends{}; }

void VirtualInputHub::SelectBackend(InputBackendKind kind) {
  switch (kind) {
    case InputBackendKind::Touch: State().active = State().touch.get(); break;
    case InputBackendKind::Hardware: State().active = State().hardware.get(); break;
  }
}

// Asking does not register the name, whereas a GetAxis on the touch backend does and makes a later
// HasAxis true.
bool VirtualInputHub::HasAxis(std::string_view name) { return activeBackend().HasAxis(name); }
bool VirtualInputHub::HasButton(std::string_view name) { return activeBackend().HasButton(name); }
void VirtualInputHub::AddAxis(const NamedAxisPtr& axis) { activeBackend().AddAxis(axis); }
void VirtualInputHub::AddButton(const NamedButtonPtr& button) { activeBackend().AddButton(button); }
// On the touch backend the next read of a removed name creates a fresh axis at 0, separate from
// the one a widget may still be writing.
void VirtualInputHub::RemoveAxis(std::string_view name) { activeBackend().RemoveAxis(name); }
void VirtualInputHub::RemoveButton(std::string_view name) { activeBackend().RemoveButton(name); }
NamedAxisPtr VirtualInputHub::FindAxis(std::string_view name) { return activeBackend().FindAxis(name); }

float VirtualInputHub::ReadAxis(std::string_view name, bool raw) {
  return activeBackend().GetAxis(name, raw);
}
float VirtualInputHub::GetAxis(std::string_view name) { return ReadAxis(name, false); }
float VirtualInputHub::GetAxisRaw(std::string_view name) { return ReadAxis(name, true); }
bool VirtualInputHub::GetButton(std::string_view name) { return activeBackend().GetButton(name); }
bool VirtualInputHub::GetButtonDown(std::string_view name) { return activeBackend().GetButtonDown(name); }
bool VirtualInputHub::GetButtonUp(std::string_view name) { return activeBackend().GetButtonUp(name); }

void VirtualInputHub::PressButton(std::string_view name) { activeBackend().PressButton(name); }
void VirtualInputHub::ReleaseButton(std::string_view name) { activeBackend().ReleaseButton(name); }
void VirtualInputHub::SetAxisToPositive(std::string_view name) { activeBackend().SetAxisToPositive(name); }
void VirtualInputHub::SetAxisToNegative(std::string_view name) { activeBackend().SetAxisToNegative(name); }
void VirtualInputHub::SetAxisToZero(std::string_view name) { activeBackend().SetAxisToZero(name); }
void VirtualInputHub::SetAxisValue(std::string_view name, float value) {
  activeBackend().SetAxisValue(name, value);
}

engine::Vector3 VirtualInputHub::PointerPosition() { return activeBackend().PointerPosition(); }
void VirtualInputHub::SetPointerX(float x) { activeBackend().SetPointerX(x); }
void VirtualInputHub::SetPointerY(float y) { activeBackend().SetPointerY(y); }
void VirtualInputHub::SetPointerZ(float z) { activeBackend().SetPointerZ(z); }

}  // namespace stock
