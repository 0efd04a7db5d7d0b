#pragma once
// Internal to engine_kits: the queue that holds kit results until a later frame, as the real kits
// hand their callbacks to the main thread.
//
// The kits count their own frames (one per run of the "kits" frame-start service). A result queued
// with `frames` = n during frame k (or between frames k and k + 1) is delivered at the start of
// frame k + n, after the touch kit's update. Results due in the same frame go in the order queued;
// one queued while results are being delivered waits for a later frame.

#include <cstdint>
#include <functional>

namespace engine::detail {

// `frames` below 1 counts as 1: a result never arrives inside the call that caused it. With
// `seconds` above 0 it also waits until that much unscaled simulated time has passed (the
// engine's Time::unscaledTime at the frame start), whichever is later.
void QueueKitDelivery(int frames, std::function<void()> deliver, double seconds = 0.0);

// The delivery half of the kits' frame-start pass: counts the frame and runs every result now due,
// each call guarded.
void RunKitDeliveries();

// Number of kit frames run since start (or the last reset).
[[nodiscard]] std::int64_t KitFrame();

// Drops every queued result and restarts the frame count.
void ResetKitDeliveries();

}  // namespace engine::detail
