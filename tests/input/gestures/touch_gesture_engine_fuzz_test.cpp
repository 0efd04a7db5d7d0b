// Long random touch streams: fingers appearing in any phase, moving, lifting, cancelled, more
// than ten at once, with settings flipped and handlers resetting fingers or emptying the slots.
// Seeded and bounded; run under the sanitizers it is the memory-safety check of the engine.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {
namespace {

using engine::TouchPhase;

constexpr int kFingerIds = 14;
constexpr int kFrames = 1500;

std::mt19937* rng = nullptr;

int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(*rng); }
float Coordinate(float extent) { return std::uniform_real_distribution<float>(-20.0f, extent + 20.0f)(*rng); }

// Handlers that now and then act on the engine in the middle of its frame.
void Meddle(const GestureInfoPtr& info) {
  switch (Roll(400)) {
    case 0: TouchGestureEngine::ResetFinger(info->fingerIndex); break;
    case 1: TouchGestureEngine::set_Enabled(true); break;
    case 2: TouchGestureEngine::set_Enabled(false); break;
    default: break;
  }
}

class TouchStreamFuzzTest : public GestureTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  TouchStreamFuzzTest() {
    gestures->pickCamera = engine::Ref<engine::Camera>(&AddMainCamera());
    gestures->pickLayers.value = 1 << kPickLayer;
    AddBox("Box", {0, 0, 0}, kPickLayer, 4.0f);
    engine::GameObject& ui = world.Create("UI Camera");
    ui.transform().set_position({0.0f, 0.0f, -10.0f});
    gestures->uiCameras.push_back(engine::Ref<engine::Camera>(&ui.AddComponent<engine::Camera>()));
    gestures->uiLayers.value = 1 << 5;
    AddBox("Panel", {3, 2, 0}, 5, 2.0f);
    gestures->messageTarget = engine::Ref<engine::GameObject>(engineObject);
    TouchGestureEngine::FingerBegan.Add(&Meddle);
    TouchGestureEngine::FingerHeld.Add(&Meddle);
    TouchGestureEngine::PairHeld.Add(&Meddle);
    TouchGestureEngine::FingerEnded.Add(&Meddle);
  }

  // Mostly one or two fingers taking small steps (so that taps, long presses, pinches and
  // twists happen), now and then a burst of more than ten.
  void RandomInput(std::set<int>& down) {
    if (Roll(300) == 0)
      for (int id = 0; id < kFingerIds; ++id)
        if (!down.count(id))
          engine::InputFeed::TouchDown(id, {Coordinate(1024), Coordinate(768)}), down.insert(id);
    for (int n = Roll(3); n > 0; --n) {
      const int id = Roll(kFingerIds);
      engine::Vector2& at = positions[id];
      if (down.count(id)) {
        const int crowd = static_cast<int>(down.size());
        const int lift = crowd > 2 ? 2 : 24;
        switch (Roll(lift + 4)) {
          case 0: engine::InputFeed::TouchUp(id), down.erase(id); break;
          case 1: engine::InputFeed::SetTouch(id, TouchPhase::Canceled, at), down.erase(id); break;
          case 2: engine::InputFeed::SetTouch(id, static_cast<TouchPhase>(Roll(3)), at); break;
          default:
            if (Roll(3) == 0) break;  // stays still
            at += engine::Vector2(static_cast<float>(Roll(61) - 30), static_cast<float>(Roll(61) - 30));
            engine::InputFeed::TouchMove(id, at);
            break;
        }
      } else if (down.size() < 2 || Roll(30) == 0) {
        at = {Coordinate(1024), Coordinate(768)};
        if (Roll(5) == 0) {
          const auto phase = static_cast<TouchPhase>(Roll(5));  // first seen in any phase
          engine::InputFeed::SetTouch(id, phase, at);
          if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) down.insert(id);
        } else {
          engine::InputFeed::TouchDown(id, at);
          down.insert(id);
        }
      }
    }
  }
  engine::Vector2 positions[kFingerIds];

  // Settings flipped now and then; the engine and broadcasting (which keeps reports from the
  // journal) are switched on again soon.
  void RandomSettings() {
    if (!gestures->gesturesEnabled) {
      if (Roll(8) == 0) TouchGestureEngine::set_Enabled(true);
      return;
    }
    if (gestures->broadcastMode && Roll(20) == 0) gestures->broadcastMode = false;
    switch (Roll(150)) {
      case 0: gestures->pickOnTouch = !gestures->pickOnTouch; break;
      case 1: gestures->uiLayerTestEnabled = !gestures->uiLayerTestEnabled; break;
      case 2: gestures->broadcastMode = !gestures->broadcastMode; break;
      case 3: gestures->alsoRaiseEvents = !gestures->alsoRaiseEvents; break;
      case 4: gestures->pinchStartDistance = static_cast<float>(Roll(20)); break;
      case 5: gestures->twistEnabled = !gestures->twistEnabled; break;
      case 6: gestures->longPressTime = static_cast<float>(Roll(3)) * 0.25f; break;
      case 7: TouchGestureEngine::set_Enabled(false); break;
      case 8: gestures->twoFingerEnabled = !gestures->twoFingerEnabled; break;
      default: break;
    }
  }

  // Each record sits in one slot; only the first min(touches, 10) slots are filled.
  void CheckSlots() {
    std::set<const FingerRecord*> records;
    std::set<int> ids;
    const int filled = std::min(engine::Input::touchCount(), TouchGestureEngine::kFingerSlots);
    for (int slot = 0; slot < TouchGestureEngine::kFingerSlots; ++slot) {
      const FingerRecordPtr& record = gestures->fingers[static_cast<std::size_t>(slot)];
      if (!record) continue;
      EXPECT_TRUE(records.insert(record.get()).second) << "a record in two slots";
      EXPECT_TRUE(ids.insert(record->fingerId).second) << "a finger in two slots";
      if (gestures->gesturesEnabled) {
        EXPECT_LT(slot, filled);
      }
    }
  }
};

TEST_P(TouchStreamFuzzTest, NoSlotLeftOccupiedOnceAllFingersLift) {
  std::mt19937 engineRng(GetParam());
  gestures->pickOnTouch = true;
  rng = &engineRng;
  std::set<int> down;
  std::set<GestureEventKind> seen;
  for (int frame = 0; frame < kFrames; ++frame) {
    RandomInput(down);
    RandomSettings();
    Step();
    CheckSlots();
    for (const Report& r : last) {
      seen.insert(r.kind);
      if (IsFingerKind(r.kind)) continue;
      EXPECT_EQ(r.info->fingerIndex, -1);
      EXPECT_EQ(r.info->touchCount, 2);
    }
    if (HasFailure()) FAIL() << "seed " << GetParam() << ", frame " << frame;
    Journal().clear();
  }
  EXPECT_GE(seen.size(), 20u) << "the stream should reach most kinds";
  gestures->gesturesEnabled = true;
  for (int id = 0; id < kFingerIds; ++id)
    if (down.count(id)) engine::InputFeed::TouchUp(id);
  Steps(3);
  EXPECT_EQ(engine::Input::touchCount(), 0);
  for (const FingerRecordPtr& slot : gestures->fingers) EXPECT_FALSE(slot);
  EXPECT_EQ(gestures->pairState, GestureState::New);
  for (const std::string& error : world.log().Messages(engine::LogLevel::Error)) ADD_FAILURE() << error;
  rng = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TouchStreamFuzzTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
}  // namespace input::testing
