/*
 * Readies mesh and skinned-mesh sources for a calculation pass. Each preparation function checks
 * the source, makes it again if its object was replaced, writes the placement into the work item,
 * refreshes the source and attaches a shared snapshot of its points. True is returned only once
 * that snapshot is attached, while an early false can leave the placement already written.
 */
#include "effects/sources/mesh_source_preparation.h"

#include <string>

#include "effects/core/particle_engine_api.h"
#include "effects/sources/mesh_source.h"
#include "platform/loop/time.h"

namespace effects {
namespace {

// Position and rotation are the world ones, but the scale is local, so scaling by parents is not
// included.
void TakePlacement(CalculationWorkItem& item, const engine::Transform& t) {
  item.sourcePosition = t.position();
  item.sourceRotation = t.rotation();
  item.sourceScale = t.localScale();
}

// A missing source raises, whereas the callers treat a source without a game object as an ordinary
// false.
template <class Source>
Source& Required(const std::shared_ptr<Source>& source) {
  if (!source) throw engine::MissingReferenceError("the system has no mesh source object");
  return *source;
}

// A source whose object was replaced since it was made (or a copy, whose id is 0) is made again.
template <class Source>
bool IsStale(const Source& source) {
  return source.gameObject->GetInstanceID() != source.instanceId;
}

// Frames between refreshes of skinned sources; below 1 counts as 1 (every frame).
bool SkinnedRefreshDue() {
  const int interval = ParticleEngineApi::skinnedRefreshInterval;
  // An interval of 3 refreshes on frames 0, 3, 6 and so on. Testing for 1 or less first also keeps
  // zero out of the modulo.
  return interval <= 1 || engine::Time::frameCount() % interval == 0;
}

}  // namespace

void InitializeMeshSources(ParticleEngineSystem& s) {
  if (s.meshSource && !s.meshSource->initialized && (s.meshSource->transform || s.meshSource->gameObject))
    s.meshSource->Initialize();
  if (s.skinnedMeshSource && !s.skinnedMeshSource->initialized &&
      (s.skinnedMeshSource->transform || s.skinnedMeshSource->gameObject))
    s.skinnedMeshSource->Initialize();
}

void CopyMeshSources(const ParticleEngineSystem& from, ParticleEngineSystem& to) {
  to.meshSource = from.meshSource ? from.meshSource->Clone() : nullptr;
  to.skinnedMeshSource = from.skinnedMeshSource ? from.skinnedMeshSource->Clone() : nullptr;
}

bool PrepareMeshSource(ParticleEngineSystem& s, CalculationWorkItem& item) {
  if (!Required(s.meshSource).gameObject) return false;
  if (IsStale(*s.meshSource))
    s.meshSource = ParticleEngineSystem::CreateMeshSourceObject(s.meshSource->gameObject->transform());
  // Bound after the possible replacement above; a reference taken earlier would still point at the
  // old source.
  MeshSourceObject& source = *s.meshSource;
  if (!source.mesh) return false;
  TakePlacement(item, *source.transform);
  // Only position and rotation are neutralised in local space; the object's scale stays in the
  // item.
  if (item.localSpace) {
    item.sourcePosition = engine::Vector3::zero;
    item.sourceRotation = engine::Quaternion::Euler(0, 0, 0);
  }
  source.updateNormals = s.sourceNormals;
  if (s.refreshSourceMesh) source.Update();
  auto points = std::make_shared<MeshPoints>(source.Points());
  if (points->count() == 0) return false;
  item.meshPoints = std::move(points);
  return true;
}

bool PrepareSkinnedMeshSource(ParticleEngineSystem& s, CalculationWorkItem& item) {
  if (!Required(s.skinnedMeshSource).gameObject) return false;
  if (IsStale(*s.skinnedMeshSource))
    s.skinnedMeshSource = ParticleEngineSystem::CreateSkinnedMeshSourceObject(
        s.skinnedMeshSource->gameObject->transform(), s.skinnedMeshSource->vertexStride);
  SkinnedMeshSourceObject& source = *s.skinnedMeshSource;
  // Making the source again can yield one that was never initialised, when the object has no
  // skinned renderer any more.
  if (!source.mesh || !source.initialized) return false;
  if (source.vertexStride < 1)
    throw engine::ArgumentError("vertexStride " + std::to_string(source.vertexStride) + " is below 1");
  item.computeSkinnedVertices = true;
  TakePlacement(item, *source.transform);
  item.layerOffset = source.transform->TransformDirection(s.layerOffset);
  source.updateNormals = s.sourceNormals;
  // On frames that are not due, the snapshot below is built from the mesh and matrices of the last
  // refresh.
  if (SkinnedRefreshDue()) {
    if (s.refreshSourceMesh) source.UpdateMesh();
    source.UpdateMatrix();
  }
  auto points = std::make_shared<SkinnedPoints>();
  points->input = source.Skinning();
  points->normals = source.normals();
  points->stride = source.vertexStride;
  // Integer division counts the whole strides: 20 vertices at stride 8 give 2, but 5 vertices give
  // 0 and no pass.
  if (static_cast<int>(points->input.meshVertices->size()) / points->stride == 0) return false;
  item.skinnedPoints = std::move(points);
  return true;
}

}  // namespace effects
