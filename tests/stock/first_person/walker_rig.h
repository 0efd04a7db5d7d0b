#pragma once
// A small world for the first-person walkers: boxes for ground, ramps and crates, a walker with
// its camera as a child, and frame stepping with the hub reset around each test.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/testing/headless_world.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock::testing {

inline constexpr float kFrame = 1.0f / 50.0f;  // one fixed step per frame

class WalkerRig : public ::testing::Test {
 protected:
  WalkerRig() { VirtualInputHub::ResetForTesting(); }
  ~WalkerRig() override { VirtualInputHub::ResetForTesting(); }

  // A static box of full edge lengths `size` whose centre is at `center`, turned by `euler`.
  engine::GameObject& Box(std::string name, const engine::Vector3& center, const engine::Vector3& size,
                          const engine::Vector3& euler = {}) {
    engine::GameObject& box = world.Create(std::move(name));
    box.transform().set_position(center);
    box.transform().set_eulerAngles(euler);
    box.AddComponent<engine::BoxCollider>().size = size;
    return box;
  }
  // Flat ground whose top is at y = 0.
  engine::GameObject& Ground() { return Box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
  // The main camera as a child of `body` at a local height.
  engine::Camera& EyeCamera(engine::GameObject& body, const engine::Vector3& local = {0, 0.8f, 0}) {
    engine::GameObject& eye = world.Create("Eye", &body);
    eye.tag = std::string(engine::kMainCameraTag);
    eye.transform().set_localPosition(local);
    return eye.AddComponent<engine::Camera>();
  }
  engine::AudioSource& QuietSource(engine::GameObject& body) {
    auto& source = body.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return source;
  }
  void Steps(int frames) { world.StepFrames(frames, kFrame); }
  void Seconds(float seconds) { Steps(static_cast<int>(seconds / kFrame + 0.5f)); }

  engine::testing::HeadlessWorld world;
};

}  // namespace stock::testing
