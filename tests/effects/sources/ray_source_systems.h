#pragma once
// Two systems whose sources are placed by rays, for the thread tests: a Paint-mode system painted
// on a turning box and edited every few frames (while passes of the frame before may still run),
// and a Projection-mode system projecting an image onto a wall, again every frame.

#include <vector>

#include "effects/core/particle_engine_api.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/testing/headless_world.h"

namespace effects::testing {

class RaySourceSystems {
 public:
  RaySourceSystems(engine::testing::HeadlessWorld& world, int particles,
                   engine::AssetRef<engine::Texture2D> image)
      : box_(world.Create("PaintedBox")), projector_(world.Create("Projector")) {
    engine::GameObject& wall = world.Create("ProjectionWall");
    wall.transform().set_position({0, 0, 6});
    wall.transform().set_localScale({20, 20, 1});
    wall.AddComponent<engine::BoxCollider>();
    box_.transform().set_position({0, 2, 0});

    painted_ = &ParticleEngineApi::CreateSystem();
    painted_->particleCount = particles;
    painted_->lifetime = 1.5f;
    painted_->sourceMode = ParticleSourceMode::Paint;
    painted_->colorSource = ColorSource::Source;
    painted_->layerOffset = {0, 0.1f, 0};
    ParticleEngineApi::CreatePaint(*painted_);
    for (int k = 0; k < 5; ++k) Paint(k);

    projected_ = &ParticleEngineApi::CreateSystem();
    projected_->particleCount = particles;
    projected_->lifetime = 1.2f;
    projected_->sourceMode = ParticleSourceMode::Projection;
    projected_->colorSource = ColorSource::Source;
    projected_->projection->texture = std::move(image);
    projected_->projection->transform = &projector_.transform();
  }

  // The main thread's part of frame `frame`, before its step: the box and the projector turn, and
  // the paint grows and shrinks.
  void Edit(int frame) {
    box_.transform().set_rotation(engine::Quaternion::Euler(0, 3.0f * static_cast<float>(frame), 0));
    projector_.transform().set_rotation(engine::Quaternion::Euler(0, static_cast<float>(frame % 20), 0));
    if (frame % 5 == 0) Paint(frame);
    if (frame % 13 == 0) ParticleEngineApi::Erase(*painted_, box_.transform().position(), 1.0f);
    if (frame % 29 == 0) ParticleEngineApi::RemovePaintPosition(*painted_, 0);
  }

  [[nodiscard]] std::vector<ParticleEngineSystem*> systems() const { return {painted_, projected_}; }

 private:
  void Paint(int k) {
    const float x = static_cast<float>(k % 9) * 0.25f;
    ParticleEngineApi::Paint(*painted_, &box_.transform(), {255, static_cast<std::uint8_t>(k * 7), 0, 255},
                             box_.transform().position() + engine::Vector3(x, 0.5f, -0.5f), {0, 0, -1});
  }

  engine::GameObject& box_;
  engine::GameObject& projector_;
  ParticleEngineSystem* painted_ = nullptr;
  ParticleEngineSystem* projected_ = nullptr;
};

}  // namespace effects::testing
