// The gesture engine's polling frame: it runs in every frame of every scene, so one frame with
// ten fingers down should stay well under 10 microseconds.
#include <benchmark/benchmark.h>

#include "input/gestures/touch_gesture_engine.h"
#include "platform/input/input_feed.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"

namespace input {
namespace {

constexpr int kFingers = 10;
constexpr float kDt = 1.0f / 60.0f;

// One empty handler per event, as subscribers of all 35 kinds.
struct Subscriber {
  void On(const GestureInfoPtr& /*info*/) {}
};

struct Scene {
  enum Options { kPicking = 1, kHandlers = 2 };

  explicit Scene(int options) : picking(options & kPicking), handlers(options & kHandlers) {
    ResetGesturesForTests();
    engine::ResetPhysicsForTests();
    gestures = &world.Create("Gestures").AddComponent<TouchGestureEngine>();
    if (picking) {
      engine::GameObject& camera = world.Create("Camera");
      camera.transform().set_position({0.0f, 0.0f, -10.0f});
      gestures->pickCamera = engine::Ref<engine::Camera>(&camera.AddComponent<engine::Camera>());
      gestures->pickOnTouch = true;
      gestures->pickLayers.value = 1 << 8;
      for (int i = 0; i < 4; ++i) {
        engine::GameObject& box = world.Create("Box");
        box.layer = 8;
        box.transform().set_position({-4.5f + 3.0f * static_cast<float>(i), 0.0f, 0.0f});
      }
      for (int i = 0; i < 4; ++i) {
        engine::GameObject& box = world.Create("Pickable");
        box.layer = 8;
        box.transform().set_position({-4.5f + 3.0f * static_cast<float>(i), 2.0f, 0.0f});
        box.AddComponent<engine::BoxCollider>();
      }
    }
    if (handlers) {
#define INPUT_BENCH_SUBSCRIBE(Name) TouchGestureEngine::Name.Add({&subscriber, &Subscriber::On});
      INPUT_GESTURE_EVENT_KINDS(INPUT_BENCH_SUBSCRIBE)
#undef INPUT_BENCH_SUBSCRIBE
    }
    for (int id = 0; id < kFingers; ++id) engine::InputFeed::TouchDown(id, Position(id, 0));
    world.Step(kDt);
    for (int id = 0; id < kFingers; ++id) engine::InputFeed::TouchMove(id, Position(id, 1));
    world.Step(kDt);  // every finger is swiping or dragging from here on
  }
  ~Scene() { ResetGesturesForTests(); }

  static engine::Vector2 Position(int id, int frame) {
    return {60.0f + 95.0f * static_cast<float>(id) + (frame % 2 ? 40.0f : 0.0f),
            300.0f + static_cast<float>(frame % 3) * 30.0f};
  }

  // One polling frame: the touch snapshot, then the engine's Update alone (none for the baseline).
  void Frame(int frame, bool update = true) {
    for (int id = 0; id < kFingers; ++id) engine::InputFeed::TouchMove(id, Position(id, frame));
    engine::InputFeed::BeginFrame(kDt);
    if (picking)  // every finger starts over, so each one is picked again in this frame
      for (int id = 0; id < kFingers; ++id) TouchGestureEngine::ResetFinger(id);
    if (update) gestures->Update();
  }

  bool picking;
  bool handlers;
  engine::testing::HeadlessWorld world;
  TouchGestureEngine* gestures = nullptr;
  Subscriber subscriber;
};

void RunFrames(benchmark::State& state, int options, bool update = true) {
  Scene scene(options);
  int frame = 2;
  for (auto _ : state) scene.Frame(frame++, update);
  state.counters["ns_per_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The baseline: feeding ten moving touches and taking the frame's snapshot, without the engine.
void BM_TouchFeedOnly(benchmark::State& state) { RunFrames(state, 0, false); }
BENCHMARK(BM_TouchFeedOnly);

// Ten fingers moving; nobody listens.
void BM_TenFingersMoving(benchmark::State& state) { RunFrames(state, 0); }
BENCHMARK(BM_TenFingersMoving);

// Ten fingers moving, each one touching down again and picked by a ray every frame.
void BM_TenFingersPickedEveryFrame(benchmark::State& state) { RunFrames(state, Scene::kPicking); }
BENCHMARK(BM_TenFingersPickedEveryFrame);

// Ten fingers moving with one handler on each of the 35 events.
void BM_TenFingersMovingWith35Handlers(benchmark::State& state) { RunFrames(state, Scene::kHandlers); }
BENCHMARK(BM_TenFingersMovingWith35Handlers);

void BM_TenFingersPickedWith35Handlers(benchmark::State& state) {
  RunFrames(state, Scene::kPicking | Scene::kHandlers);
}
BENCHMARK(BM_TenFingersPickedWith35Handlers);

}  // namespace
}  // namespace input
