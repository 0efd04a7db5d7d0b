/*
 * Moves one set of particles between stored shapes: elapsed time picks the shape, and each frame
 * shifts the particles part of the way towards it. AddMeshMorph creates the system with its states
 * and turns the system's own calculation off, so that Update alone places the particles. heading_
 * holds the index of the shape they are bound for and is negative until the first one is set; the
 * const readers report from it and from the live particles.
 */
#include "scenes/particles/mesh_morph.h"

#include <fmt/format.h>

#include <algorithm>

#include "effects/core/particle_engine_api.h"
#include "effects/sources/point_cloud_factory.h"
#include "platform/loop/time.h"
#include "platform/render/asset_ref.h"
#include "platform/render/texture.h"

namespace scenes {
namespace {

using effects::ParticleEngineSystem;
using engine::Vector3;

constexpr int kPaletteWidth = 8;
constexpr int kPositionsOnly = 1;  // the blend mode that moves the particles and keeps their colours
constexpr int kPositionsAndColors = 0;

// A strip of colour from `from` to `to`, read along the meshes' first texture coordinate.
engine::AssetRef<engine::Texture2D> Palette(const engine::Color& from, const engine::Color& to) {
  auto texture = engine::AssetRef<engine::Texture2D>::Make(kPaletteWidth, 1);
  // Dividing by the width less one makes the last pixel exactly `to`: x 7 gives 7/7, x 3 about
  // 0.43.
  for (int x = 0; x < kPaletteWidth; ++x)
    texture->SetPixel(x, 0, engine::Color::Lerp(from, to, static_cast<float>(x) / (kPaletteWidth - 1)));
  texture->Apply();
  return texture;
}

bool Waiting(const ParticleEngineSystem& s) {
  return s.isBooting || !s.hasParticleArrays || s.previousParticleCount != s.particleCount;
}

}  // namespace

void MeshMorph::Update() {
  if (!system || Waiting(*system) || system->states.empty()) return;
  ParticleEngineSystem& s = *system;
  const int count = static_cast<int>(s.states.size());
  // With three states and an interval of 4, second 9 gives 2 and second 13 gives 3 % 3 = 0, back
  // at the first shape. The interval must not be 0.
  const int wanted = static_cast<int>(engine::Time::timeSinceLevelLoad() / interval) % count;
  if (heading_ < 0) {  // the first shape at once, and a size, which no pass gives these particles
    ParticleEngineSystem::SetPositionsFromState(s, *s.states.front(), kPositionsAndColors, 1.0f);
    effects::ParticleEngineApi::SetSize(s, size);
    heading_ = 0;
  }
  // Colours switch at once when the target changes, while positions glide. Without the white, a
  // shape that stores no colours would keep those of the shape before.
  if (wanted != heading_) {
    heading_ = wanted;
    if (s.states[static_cast<std::size_t>(wanted)]->colorCount() > 0)
      ParticleEngineSystem::SetColorsFromState(s, wanted);
    else
      ParticleEngineSystem::SetColor(s, engine::Color::white);
  }
  // The step is a share of the remaining way, so the approach slows down: at rate 2 and 0.05
  // seconds a frame it is 0.1, leaving 90% after one frame and 81% after two.
  ParticleEngineSystem::SetParticlePositions(s, wanted, kPositionsOnly, rate * engine::Time::deltaTime());
}

const std::string& MeshMorph::Heading() const {
  static const std::string none = "nothing";
  // A negative heading turns into a huge index here, so the sign is tested before k is used. The
  // fallback is static because a reference to it is returned.
  const auto k = static_cast<std::size_t>(heading_);
  return heading_ >= 0 && k < shapeNames.size() ? shapeNames[k] : none;
}

float MeshMorph::Distance() const {
  if (!system || heading_ < 0) return 0.0f;
  const auto& state = *system->states[static_cast<std::size_t>(heading_)];
  const auto& particles = system->particles;
  if (particles.empty()) return 0.0f;
  float sum = 0;
  for (std::size_t i = 0; i < particles.size(); ++i)
    sum += Vector3::Distance(particles[i].position, state.GetPosition(static_cast<int>(i)));
  return sum / static_cast<float>(particles.size());
}

std::string MeshMorph::FirstColor() const {
  if (!system || system->particles.empty()) return "none";
  const engine::Color32 c = system->particles.front().startColor;
  // Two upper-case hex digits a channel, alpha left out: 255, 128, 0 gives #FF8000.
  return fmt::format("#{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

MeshMorph& AddMeshMorph(const Vector3& position, const engine::AssetRef<engine::Mesh>& ring,
                        const engine::AssetRef<engine::Mesh>& square,
                        const engine::AssetRef<engine::Mesh>& strip) {
  const engine::Color red(1, 0.2f, 0.1f), yellow(1, 0.9f, 0.2f), blue(0.2f, 0.4f, 1), green(0.2f, 0.9f, 0.4f);
  ParticleEngineSystem& system = effects::PointCloudFactory::CreateSystemWithMeshState(
      {ring}, {Palette(red, yellow)}, "Morph", {}, position, engine::Quaternion::identity, 1.0f,
      {Vector3::zero});
  effects::PointCloudFactory::AddTextureState(system, square, Palette(blue, green), "square", nullptr, 1.0f,
                                              Vector3::zero);
  // The strip runs from 0 along x: shifted to stand centred like the others.
  float length = 0;
  for (const Vector3& v : strip->vertices().ToVector()) length = std::max(length, v.x);
  // A strip reaching x 6 is shifted by -3 and then runs from -3 to 3.
  effects::PointCloudFactory::AddMeshState(system, strip, "strip", nullptr, 1.0f, {-length / 2, 0, 0});
  system.sourceMode = effects::ParticleSourceMode::State;
  system.calculate = false;  // the blends place the particles: no pass moves them back
  auto& morph = system.gameObject().AddComponent<MeshMorph>();
  morph.system = &system;
  // The names follow the order in which the states were added, since Heading looks them up by the
  // state's index.
  morph.shapeNames = {"ring", "square", "strip"};
  return morph;
}

}  // namespace scenes
