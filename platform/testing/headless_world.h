#pragma once
// The test fixture's world: a fresh engine host with every process-wide engine state reset (the
// preference store, input devices, the random seed, scene and resource tables are left to the
// caller), a capture of the log, and helpers to step frames and run to a simulated time.
//
//   engine::testing::HeadlessWorld world;
//   auto& pet = world.Create("Pet");
//   pet.AddComponent<PetMover>();
//   world.StepFrames(3);             // 3 frames of 1/60 s
//   world.RunUntil(2.0);             // until Time::time reaches 2 s
//   EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "MissingReferenceError"));

#include <stdexcept>
#include <string>

#include "platform/host/host.h"
#include "platform/object/build_scope.h"
#include "platform/prefs/prefs_store.h"
#include "platform/runtime/log.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;
// The most frames RunUntil and RunFor step by default: ten minutes of 60 frames a second.
inline constexpr int kRunFrameLimit = 36000;

// Thrown by RunUntil and RunFor when the time they wait for does not come within their frame
// limit (game time held still by a time scale of 0, say); the test fails with the message.
class RunLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HeadlessWorld {
 public:
  explicit HeadlessWorld(unsigned seed = 1);
  ~HeadlessWorld();
  HeadlessWorld(const HeadlessWorld&) = delete;
  HeadlessWorld& operator=(const HeadlessWorld&) = delete;

  [[nodiscard]] Engine& engine() noexcept { return host_.engine(); }
  [[nodiscard]] LogCapture& log() noexcept { return log_; }
  [[nodiscard]] PrefsStore& prefs();

  // A new active root object (or a child of `parent`).
  GameObject& Create(std::string name, GameObject* parent = nullptr);
  // Builds objects as a scene does: everything created inside `build` wakes together at its end.
  template <class F>
  void Build(F&& build) {
    BuildScope scope(engine());
    build();
  }
  // Loads a registered scene at once; false (and an error line) when the build lacks it.
  bool LoadScene(const std::string& name);

  void Step(float dt = kFrame) { host_.Step(dt); }
  void StepFrames(int frames, float dt = kFrame);
  // Steps until Time::time has reached `seconds` (scaled game time).
  void RunUntil(double seconds, float dt = kFrame, int frameLimit = kRunFrameLimit);
  // Steps for `seconds` more of unscaled time.
  void RunFor(double seconds, float dt = kFrame, int frameLimit = kRunFrameLimit);

 private:
  // Clears process-wide state before the host is built, so the new engine starts clean.
  struct ProcessReset {
    explicit ProcessReset(unsigned seed);
  };
  ProcessReset reset_;
  LogCapture log_;
  Host host_;
};

}  // namespace engine::testing
