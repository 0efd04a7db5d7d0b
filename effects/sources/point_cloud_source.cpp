// Building point-cloud states from textures and meshes, and the shared texture reader.
#include "effects/sources/point_cloud_source.h"

#include <fmt/format.h>

#include <cstdint>

#include "effects/core/memory_guard.h"
#include "effects/core/particle_engine_api.h"
#include "effects/sources/source_names.h"
#include "platform/runtime/log.h"

namespace effects {
namespace {

// Without a manager the answer is false, so pixels of alpha 0 are dropped by default.
bool KeepsTransparentPixels() {
  const ParticleEngineApi* manager = ParticleEngineApi::instance.Get();
  return manager && manager->keepTransparentPixels;
}

const engine::Mesh& Required(const engine::AssetRef<engine::Mesh>& mesh) {
  if (!mesh) throw engine::ArgumentNullError("the state needs a mesh");
  return *mesh;
}

}  // namespace

// Each vertex becomes one point, so the vertex count is the number the guard is asked about.
void PointCloudSource::RequireMemoryFor(const engine::Mesh& source, const std::string& stateName) {
  detail::RequireMemoryForPoints(
      source.vertexCount(), fmt::format("the state '{}' of {} vertices", stateName, source.vertexCount()));
}

void PointCloudSource::RequireMemoryFor(const engine::Texture2D& image, const std::string& stateName) {
  // The width is widened to 64 bits before the multiplication: 65536 x 65536 is 4294967296, which
  // an int product could not hold. Pixels of alpha 0 are counted too, since the check runs before
  // any pixel is read.
  detail::RequireMemoryForPoints(
      static_cast<std::int64_t>(image.width()) * image.height(),
      fmt::format("the state '{}' of {} x {} pixels", stateName, image.width(), image.height()));
}

// Returns the pixels row by row, pixel (x, y) at index x + w * y, the order on which both the
// texture state and the projection grid rely. Without a manager, or with a read mode other than 0,
// the image is read in one block; mode 0 samples it pixel by pixel and first demands a readable
// texture.
std::vector<engine::Color32> ParticleEngineApi::ReadTexturePixels(const engine::Texture2D& texture) {
  const ParticleEngineApi* manager = instance.Get();
  if (!manager || manager->pixelReadMode != 0) return texture.GetPixels32().ToVector();
  if (!texture.isReadable()) throw engine::ArgumentError("the texture " + texture.name + " is not readable");
  const int w = texture.width(), h = texture.height();
  std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // The coordinates are x / w and y / h, so they start at 0 and stay below 1: a width of 4 samples
  // u at 0, 0.25, 0.5 and 0.75.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(x + w * y)] = texture.GetPixelBilinear(
          static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h));
  return pixels;
}

// Initialize passes this object's own name and texture by reference, so neither may be cleared or
// overwritten before its last use here. The transform comes by value and can be moved.
void PointCloudSource::ConstructFromTexture(const engine::AssetRef<engine::Texture2D>& image,
                                            const std::string& stateName,
                                            engine::Ref<engine::Transform> frame, float factor,
                                            engine::Vector3 shift) {
  if (!image) throw engine::ArgumentNullError("the state needs a texture");
  // Asked before the pixels are read and before the arrays are cleared, so a refusal leaves the
  // earlier points as they were.
  RequireMemoryFor(*image, stateName);
  const std::vector<engine::Color32> pixels = ParticleEngineApi::ReadTexturePixels(*image);
  const bool keepAll = KeepsTransparentPixels();
  const int width = image->width();
  colors.clear();
  positions.clear();
  // The column and row advance for dropped pixels too, so a kept pixel stays at its place in the
  // image. With a width of 3, the pixel at index 4 lands on (1, 1): x returns to 0 after index 2
  // and y becomes 1.
  int x = 0, y = 0;
  for (const engine::Color32 pixel : pixels) {
    if (keepAll || pixel.a != 0) {
      colors.push_back(pixel);
      positions.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
    }
    x = (x + 1) % width;
    if (x == 0) ++y;
  }
  // A flat image faces +z throughout; one normal per kept pixel keeps the three arrays equally
  // long.
  normals.assign(positions.size(), engine::Vector3(0, 0, 1));
  transform = std::move(frame);
  texture = image;
  scale = factor;
  offset = shift;
  name = stateName;
  initialized = true;
}

// Adds to the z already stored, so a second call without a rebuild pushes the points back twice.
// Initialize calls it right after ConstructFromTexture, which has just set each z to 0.
void PointCloudSource::ApplyDepth() {
  if (!depthTexture) throw engine::ArgumentNullError("the state has no depth texture");
  // The return also keeps the modulo below from dividing by zero.
  if (positions.empty()) return;  // no points to push back
  const std::vector<engine::Color32> depth = ParticleEngineApi::ReadTexturePixels(*depthTexture);
  for (std::size_t i = 0; i < depth.size(); ++i) {
    // The channels are added as ints, so their sum of up to 765 does not overflow a byte. White
    // (255) with a depthScale of 2 moves a point by -2, a grey of 51 by -0.4, and black leaves it
    // in place.
    const int brightness = (depth[i].r + depth[i].g + depth[i].b) / 3;
    positions[i % positions.size()].z += static_cast<float>(brightness) * depthScale / -255.0f;
  }
}

// Takes the points and normals from the mesh and colours vertex i with the image at texture
// coordinate i. The checks and the sampling come before the first member is changed, so an
// exception there leaves the earlier state whole.
void PointCloudSource::SampleTexture(const engine::AssetRef<engine::Mesh>& source,
                                     const engine::AssetRef<engine::Texture2D>& image,
                                     const std::string& stateName, engine::Ref<engine::Transform> frame,
                                     float factor, engine::Vector3 shift) {
  const engine::Mesh& m = Required(source);
  if (!image) throw engine::ArgumentNullError("the state needs a texture");
  RequireMemoryFor(m, stateName);
  const engine::Array<engine::Vector2> uv = m.uv();
  // The loop below reads one coordinate for each vertex and would run past the end of a shorter
  // array.
  if (uv.Length() < m.vertexCount())
    throw engine::ArgumentError("the mesh " + m.name + " has fewer texture coordinates than vertices");
  std::vector<engine::Color32> sampled(static_cast<std::size_t>(uv.Length()));
  for (int i = 0; i < m.vertexCount(); ++i)
    sampled[static_cast<std::size_t>(i)] = image->GetPixelBilinear(uv[i].x, uv[i].y);
  positions = m.vertices().ToVector();
  normals = m.normals().ToVector();
  colors = std::move(sampled);
  mesh = source;
  transform = std::move(frame);
  scale = factor;
  offset = shift;
  name = stateName;
  initialized = true;
}

void PointCloudSource::ConstructFromMesh(const engine::AssetRef<engine::Mesh>& source,
                                         const std::string& stateName, engine::Ref<engine::Transform> frame,
                                         float factor, engine::Vector3 shift) {
  const engine::Mesh& m = Required(source);
  RequireMemoryFor(m, stateName);
  positions = m.vertices().ToVector();
  normals = m.normals().ToVector();
  // One fully transparent black entry per texture coordinate. A mesh without coordinates leaves
  // the array empty, which GetColor reads as opaque white.
  colors.assign(static_cast<std::size_t>(m.uv().Length()), engine::Color32(0, 0, 0, 0));
  mesh = source;
  transform = std::move(frame);
  scale = factor;
  offset = shift;
  name = stateName;
  initialized = true;
}

void PointCloudSource::Initialize() {
  initialized = true;  // first: a refused build below is not tried again by every preparation
  // The assets that are set choose the builder, and the depth image counts just for a texture
  // without a mesh. With neither asset, points filled in by hand are kept as they are and an empty
  // state is logged.
  if (!mesh && texture) {
    ConstructFromTexture(texture, name, transform, scale, offset);
    if (depthTexture) ApplyDepth();
  } else if (mesh && texture) {
    SampleTexture(mesh, texture, name, transform, scale, offset);
  } else if (mesh) {
    ConstructFromMesh(mesh, name, transform, scale, offset);
  } else if (positions.empty()) {
    engine::Debug::Log(std::string(names::StateWithoutSourceMessage) + name +
                       std::string(names::LogMessageEnd));
  }
}

// The arrays are left out and initialized stays false, so points or colours changed through the
// setters do not reach the copy; it is built again from the shared assets.
std::shared_ptr<PointCloudSource> PointCloudSource::Clone() const {
  auto copy = std::make_shared<PointCloudSource>();
  copy->name = name;
  copy->scale = scale;
  copy->texture = texture;
  copy->depthTexture = depthTexture;
  copy->depthScale = depthScale;
  copy->mesh = mesh;
  copy->offset = offset;
  copy->transform = transform;
  return copy;
}

void PointCloudSource::ThrowNoPoints() const {
  throw engine::IndexOutOfRangeError("the state " + name + " has no points");
}

// GetPosition applies offset and scale first, and the transform then places the result: a
// coordinate of 1 with offset 2 and scale 3 enters the transform as 9.
engine::Vector3 PointCloudSource::GetWorldPosition(int i) const {
  if (!transform) throw engine::MissingReferenceError("the state " + name + " has no transform");
  return transform->TransformPoint(GetPosition(i));
}

}  // namespace effects
