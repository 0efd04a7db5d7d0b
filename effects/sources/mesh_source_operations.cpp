// Creating mesh and skinned-mesh sources, placing particles on a skinned mesh, and the helpers
// that read a mesh source's vertices; with their forwards of the static interface.
#include <string>

#include "effects/core/particle_engine_api.h"
#include "effects/sources/mesh_source.h"
#include "effects/sources/source_names.h"
#include "platform/runtime/log.h"

namespace effects {
namespace {

using engine::Vector3;

// Hands back a source in both cases. When neither the object nor its children hold a Found
// component, the message is logged and the source comes back with no transform and without
// Initialize having run, so a non-null result does not mean a usable source. The component is only
// tested for here, not passed on.
template <class Source, class Found>
std::shared_ptr<Source> Create(engine::Transform& transform, std::string_view missingMessage) {
  auto source = std::make_shared<Source>();
  if (!transform.gameObject().template GetComponentInChildren<Found>()) {
    engine::Debug::Log(std::string(missingMessage) + transform.gameObject().name +
                       std::string(names::LogMessageEnd));
    return source;
  }
  // Set before Initialize, which takes no argument and can work only from what the source already
  // holds.
  source->transform = &transform;
  source->Initialize();
  return source;
}

// The mesh now in the source's filter becomes the source's mesh.
const engine::Mesh& CurrentMesh(MeshSourceObject& source) {
  // A source without a filter keeps the mesh it has. If the filter has lost its mesh, the source
  // loses it too and the next check raises.
  if (source.meshFilter && source.meshFilter->sharedMesh() != source.mesh)
    source.mesh = source.meshFilter->sharedMesh();
  if (!source.mesh) throw engine::MissingReferenceError("the mesh source has no mesh");
  return *source.mesh;
}

}  // namespace

using System = ParticleEngineSystem;

std::shared_ptr<MeshSourceObject> System::CreateMeshSourceObject(engine::Transform& transform) {
  return Create<MeshSourceObject, engine::MeshFilter>(transform, names::MissingMeshFilterMessage);
}

std::shared_ptr<SkinnedMeshSourceObject> System::CreateSkinnedMeshSourceObject(engine::Transform& transform) {
  return Create<SkinnedMeshSourceObject, engine::SkinnedMeshRenderer>(transform,
                                                                      names::MissingSkinnedRendererMessage);
}

// The stride is checked first, so a bad value raises before any source is made. It is also stored
// on the uninitialised source that comes back when the renderer is missing.
std::shared_ptr<SkinnedMeshSourceObject> System::CreateSkinnedMeshSourceObject(engine::Transform& transform,
                                                                               int stride) {
  if (stride < 1) throw engine::ArgumentError("vertexStride " + std::to_string(stride) + " is below 1");
  auto source = CreateSkinnedMeshSourceObject(transform);
  source->vertexStride = stride;
  return source;
}

void System::PrepareSkinnedMesh(SkinnedMeshSourceObject& source, bool updateNormals) {
  SkinningInput input = source.ReadCurrentSkinning();
  if (updateNormals) source.RefreshNormals();
  source.QueueSkinning(std::move(input));
}

// Skins on the calling thread and blends each particle from its present position toward its vertex
// by t. A t of 0 or less leaves the positions as they are. The source's vertexStride plays no part
// here.
void System::SetPositionsFromSkinnedMesh(System& system, const SkinnedMeshSourceObject& source, float t) {
  const SkinningInput input = source.ReadCurrentSkinning();
  const std::vector<Vector3>& vertices = *input.meshVertices;
  if (vertices.empty()) throw engine::InvalidOperationError("the skinned mesh has no vertices");
  const float f = t <= 0 ? 0.0f : t;
  // A running pass may still be using the particles, so they are touched only once the system is
  // idle.
  system.WaitIdle();
  for (std::size_t j = 0; j < system.particles.size(); ++j) {
    // Particles beyond the vertex count start over at the first vertex: with 3 vertices, particle
    // 7 takes vertex 7 % 3 = 1. The empty check above keeps the divisor from being zero.
    const std::size_t k = j % vertices.size();
    const Vector3 skinned =
        BlendBones((*input.boneWeights)[k], input.boneMatrices->data()).MultiplyPoint3x4(vertices[k]);
    Particle& p = system.particles[j];
    p.position = Vector3::Lerp(p.position, skinned, f);
  }
}

// Gives a copy in the mesh's own space. The source is not const because CurrentMesh may replace
// its mesh on the way.
std::vector<Vector3> System::GetMeshVertices(MeshSourceObject& source) {
  return CurrentMesh(source).vertices().ToVector();
}

std::vector<Vector3> System::GetMeshNormals(MeshSourceObject& source) {
  return CurrentMesh(source).normals().ToVector();
}

std::vector<Vector3>& System::GetMeshWorldVertices(std::vector<Vector3>& positions,
                                                   MeshSourceObject& source) {
  const std::vector<Vector3> v = CurrentMesh(source).vertices().ToVector();
  // The caller's buffer is reused while its size fits, so repeated calls on the same mesh do not
  // allocate it anew; the returned reference is that same buffer.
  if (positions.size() != v.size()) positions = std::vector<Vector3>(v.size());
  const engine::Matrix4x4 toWorld = source.transform->localToWorldMatrix();
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = toWorld.MultiplyPoint3x4(v[i]);
  return positions;
}

// --- The static interface ---

using Api = ParticleEngineApi;

std::shared_ptr<MeshSourceObject> Api::CreateMeshSourceObject(engine::GameObject& gameObject) {
  return System::CreateMeshSourceObject(gameObject.transform());
}
// Uses the overload without a stride, so the source keeps its default vertexStride.
std::shared_ptr<SkinnedMeshSourceObject> Api::CreateSkinnedMeshSourceObject(engine::GameObject& gameObject) {
  return System::CreateSkinnedMeshSourceObject(gameObject.transform());
}
void Api::SetPositionsFromSkinnedMesh(System& system, const SkinnedMeshSourceObject& source, float t) {
  System::SetPositionsFromSkinnedMesh(system, source, t);
}
void Api::PrepareSkinnedMesh(SkinnedMeshSourceObject& source, bool updateNormals) {
  System::PrepareSkinnedMesh(source, updateNormals);
}
std::vector<Vector3> Api::GetMeshVertices(MeshSourceObject& source) {
  return System::GetMeshVertices(source);
}
std::vector<Vector3> Api::GetMeshNormals(MeshSourceObject& source) { return System::GetMeshNormals(source); }

}  // namespace effects
