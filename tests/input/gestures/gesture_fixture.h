#pragma once
// A headless scene with one gesture engine, a journal of every report it raises as an event, and
// helpers that state touch scripts as frame-by-frame tables:
//
//   ExpectFrames({
//       {Down(1, 100, 100), "FingerBegan FingerHeld"},
//       {Up(1), "FingerTapped FingerEnded"},
//   });
//
// Frames are kDt = 1/16 s (exact in binary), so one second is 16 frames of real time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/gestures/touch_gesture_engine.h"
#include "input/virtual_screen/gui_scaler.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "tests/support/touch_feed.h"

namespace input::testing {

struct Report {
  GestureEventKind kind;
  GestureInfoPtr info;
};

// Every report raised as an event since the fixture began, in order.
inline std::vector<Report>& Journal() {
  static std::vector<Report> journal;
  return journal;
}

template <GestureEventKind K>
void Record(const GestureInfoPtr& info) {
  Journal().push_back({K, info});
}

inline void SubscribeJournal() {
#define INPUT_TEST_SUBSCRIBE(Name) TouchGestureEngine::Name.Add(&Record<GestureEventKind::Name>);
  INPUT_GESTURE_EVENT_KINDS(INPUT_TEST_SUBSCRIBE)
#undef INPUT_TEST_SUBSCRIBE
}

enum class Only { All, Fingers, Pairs };

// The kinds of `reports` that pass the filter, as "KindA KindB".
inline std::string Names(const std::vector<Report>& reports, Only only = Only::All) {
  std::string out;
  for (const Report& r : reports) {
    const bool finger = IsFingerKind(r.kind);
    if ((only == Only::Fingers && !finger) || (only == Only::Pairs && finger)) continue;
    if (!out.empty()) out += ' ';
    out += NameOf(r.kind);
  }
  return out;
}

class GestureTest : public ::testing::Test {
 protected:
  GestureTest() {
    ResetGesturesForTests();
    ResetGuiScalerForTests();
    engine::ResetPhysicsForTests();
    Journal().clear();
    engineObject = &world.Create("Gestures");
    gestures = &engineObject->AddComponent<TouchGestureEngine>();
    SubscribeJournal();
  }
  ~GestureTest() override {
    ResetGesturesForTests();
    ResetGuiScalerForTests();
    Journal().clear();
  }

  // One frame; returns the kinds reported in it.
  std::string Step(Only only = Only::All) {
    const std::size_t before = Journal().size();
    world.Step(kDt);
    last.assign(Journal().begin() + static_cast<std::ptrdiff_t>(before), Journal().end());
    return Names(last, only);
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }

  // Feeds each row's input, steps one frame and checks that frame's reports.
  void ExpectFrames(const std::vector<Frame>& frames, Only only = Only::All) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i) + " of the table");
      frames[i].input();
      EXPECT_EQ(Step(only), frames[i].reports);
    }
  }

  // The last frame's report of `kind` (fails the test when there is none).
  GestureInfo& Last(GestureEventKind kind) {
    for (auto it = last.rbegin(); it != last.rend(); ++it)
      if (it->kind == kind) return *it->info;
    ADD_FAILURE() << "no " << NameOf(kind) << " in the last frame";
    static GestureInfo none;
    return none;
  }

  // A main camera at z = -10 looking along +z; 1 world unit at z = 0 is about 66.5 pixels.
  engine::Camera& AddMainCamera() {
    engine::GameObject& object = world.Create("Main Camera");
    object.tag = std::string(engine::kMainCameraTag);
    object.transform().set_position({0.0f, 0.0f, -10.0f});
    return object.AddComponent<engine::Camera>();
  }
  // A box at the world point seen at the screen centre shifted by `offset` world units.
  engine::GameObject& AddBox(const std::string& name, engine::Vector3 position, int layer = kPickLayer,
                             float size = 2.0f) {
    engine::GameObject& object = world.Create(name);
    object.layer = layer;
    object.transform().set_position(position);
    object.AddComponent<engine::BoxCollider>().size = engine::Vector3(size, size, size);
    return object;
  }
  static constexpr int kPickLayer = 8;

  engine::testing::HeadlessWorld world;
  engine::GameObject* engineObject = nullptr;
  TouchGestureEngine* gestures = nullptr;
  std::vector<Report> last;
};

}  // namespace input::testing
