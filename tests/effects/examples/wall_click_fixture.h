#pragma once
// A particle fixture with a main camera at (0, 0, -10) looking at a 20 x 20 wall at the origin, the
// mouse at the middle of the screen, and a one-frame click of the primary button.

#include <string>

#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "tests/effects/particle_fixture.h"

namespace effects::testing {

class WallClickFixture : public ParticleFixture {
 protected:
  WallClickFixture() {
    engine::GameObject& camera = world.Create("Main Camera");
    camera.tag = std::string(engine::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    camera.transform().set_position({0, 0, -10});
    wall = &world.Create("Wall");
    wall->AddComponent<engine::BoxCollider>().size = {20, 20, 1};
    engine::InputFeed::SetMousePosition(
        {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2});
  }
  // Presses the primary button for one frame.
  void Click() {
    engine::InputFeed::SetMouseButton(0, true);
    world.Step();
    engine::InputFeed::SetMouseButton(0, false);
    world.Step();
  }

  engine::GameObject* wall = nullptr;
};

}  // namespace effects::testing
