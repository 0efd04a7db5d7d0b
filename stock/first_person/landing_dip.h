#pragma once
// LandingDip: the camera's dip after a landing. DipRoutine lowers the offset from 0 to `amount`
// over `duration` seconds, then raises it back over as long, one fixed step at a time, and ends
// at exactly 0; the owner subtracts the offset from the camera's local height. The routine runs
// as a coroutine of the owning walker, which must outlive it (it owns this object).

#include "platform/object/coroutine.h"

namespace stock {

class LandingDip {
 public:
  float duration = 0.2f;  // seconds of each half
  float amount = 0.1f;    // local units at the deepest
  float offset = 0.0f;

  [[nodiscard]] float GetOffset() const noexcept { return offset; }
  engine::Coroutine DipRoutine();
};

}  // namespace stock
