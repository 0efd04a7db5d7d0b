/*
 * Turns the kept pixels of a texture into a flat grid of points and casts one ray per point into
 * the 3-D or 2-D physics world. Build fills the grid and sizes the result arrays,
 * SnapshotTransform records where the projector stands, and Update then sends each point through
 * ProjectPoint, which writes its position, normal and hit. The order matters: Build resets the
 * matrix, so a snapshot has to follow it before any ray is cast. Points copies the results for a
 * pass, which leaves the source free to change afterwards.
 */
#include "effects/sources/projection_source.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "effects/core/memory_guard.h"
#include "effects/core/particle_engine_api.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"
#include "platform/runtime/exceptions.h"

namespace effects {
namespace {

// The empty case is refused first, so the modulo never divides by zero. Index 7 over 5 points
// gives 2; a negative index throws, whereas PointCloudSource reads it as 0.
std::size_t Wrap(int i, std::size_t n, const char* what) {
  if (n == 0) throw engine::IndexOutOfRangeError(std::string("the projection has no ") + what);
  if (i < 0) throw engine::IndexOutOfRangeError("projection index " + std::to_string(i));
  return static_cast<std::size_t>(i) % n;
}

bool KeepsTransparentPixels() {
  const ParticleEngineApi* manager = ParticleEngineApi::instance.Get();
  return manager && manager->keepTransparentPixels;
}

}  // namespace

void ProjectionSource::Initialize() {
  if (!texture) return;
  Build(texture, transform);
  // With projectEveryFrame set, the rays are left to PrepareProjectionSource, which takes a fresh
  // snapshot each time.
  if (!projectEveryFrame) {
    SnapshotTransform();
    Update();
  }
  // Makes the next preparation project once more, even when projectEveryFrame is clear.
  placed = false;
  initialized = true;
}

void ProjectionSource::Build(const engine::AssetRef<engine::Texture2D>& image,
                             engine::Ref<engine::Transform> projector) {
  if (!image) throw engine::ArgumentNullError("the projection needs a texture");
  detail::RequireMemoryForPoints(
      static_cast<std::int64_t>(image->width()) * image->height(),
      fmt::format("the projection of {} x {} pixels", image->width(), image->height()));
  const std::vector<engine::Color32> pixels = ParticleEngineApi::ReadTexturePixels(*image);
  const bool keepAll = KeepsTransparentPixels();
  const int width = image->width();
  colors.clear();
  gridPositions.clear();
  int x = 0, y = 0;
  // Dropped pixels still advance the column and row, so gaps in the image stay gaps in the grid.
  // With a width of 4 and a spacing of 0.1, the pixel at index 6 becomes (0.2, 0.1, 0).
  for (const engine::Color32 pixel : pixels) {
    if (keepAll || pixel.a != 0) {
      colors.push_back(pixel);
      gridPositions.emplace_back(static_cast<float>(x) * spacing, static_cast<float>(y) * spacing, 0.0f);
    }
    x = (x + 1) % width;
    if (x == 0) ++y;
  }
  const std::size_t n = gridPositions.size();
  // All per-point arrays get the same length here, which lets ProjectPoint write to each of them
  // with one checked index.
  positions.assign(n, engine::Vector3::zero);
  normals.assign(n, engine::Vector3::zero);
  hits.assign(n, false);
  hitTransforms.assign(n, nullptr);
  texture = image;
  transform = std::move(projector);
  // Until SnapshotTransform runs, this matrix would send every grid point to the world origin.
  matrix = engine::Matrix4x4::zero;
}

void ProjectionSource::SnapshotTransform() {
  const engine::Transform& t = *transform;
  position = t.position();
  forward = t.forward();
  rotation = t.rotation();
  matrix.SetTRS(position, rotation, t.localScale());
}

void ProjectionSource::Update() {
  for (int i = 0; i < positionCount(); ++i) ProjectPoint(i);
}

void ProjectionSource::ProjectPoint(int i) {
  const std::size_t k = Point(i);
  // The offset is added in the grid's own space, before the matrix, so it turns and scales with
  // the projector.
  const engine::Vector3 origin =
      matrix.MultiplyPoint3x4(gridPositions[k] + engine::Vector3(offset.x, offset.y, 0));
  // The 2-D world sees just x and y of the origin and direction, and the landed point gets z 0. A
  // hit at (2, 3) with normal (0, 1) and a surfaceOffset of 0.5 is stored as (2, 3.5, 0).
  if (collisionType != 0) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({origin.x, origin.y}, {forward.x, forward.y},
                                                                rayLength, layerMask, minDepth, maxDepth);
    if (hit) {
      const engine::Vector2 landed = hit.point + hit.normal * surfaceOffset;
      positions[k] = {landed.x, landed.y, 0};
      normals[k] = {hit.normal.x, hit.normal.y, 0};
      hitTransforms[k] = hit.transform();
      hits[k] = true;
      return;
    }
  } else {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, forward, hit, rayLength, layerMask)) {
      positions[k] = hit.point + hit.normal * surfaceOffset;
      normals[k] = hit.normal;
      hitTransforms[k] = hit.transform();
      hits[k] = true;
      return;
    }
  }
  // Reached by a miss in either world. All four results are overwritten, so nothing remains of an
  // earlier hit.
  positions[k] = ParticleEngineApi::parkingPosition;
  normals[k] = {0, 0, 1};
  hits[k] = false;
  hitTransforms[k] = nullptr;
}

std::size_t ProjectionSource::Point(int i) const { return Wrap(i, positions.size(), "points"); }

engine::Color32 ProjectionSource::GetColor(int i) const { return colors[Wrap(i, colors.size(), "colours")]; }
engine::Vector3 ProjectionSource::GetPosition(int i) const { return positions[Point(i)]; }
engine::Vector3 ProjectionSource::GetNormal(int i) const { return normals[Point(i)]; }
engine::Ref<engine::Transform> ProjectionSource::GetHitTransform(int i) const {
  return hitTransforms[Point(i)];
}
bool ProjectionSource::GetHit(int i) const { return hits[Point(i)]; }

// Copies the built arrays and the flags as well, so unlike a cloned point-cloud state the copy of
// an initialised projection counts as initialised.
std::shared_ptr<ProjectionSource> ProjectionSource::Clone() const {
  return std::make_shared<ProjectionSource>(*this);
}

std::shared_ptr<const ProjectedPoints> ProjectionSource::Points() const {
  return std::make_shared<const ProjectedPoints>(ProjectedPoints{positions, normals, colors});
}

}  // namespace effects
