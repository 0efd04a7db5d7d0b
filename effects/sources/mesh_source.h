#pragma once
// Mesh and skinned-mesh sources: a scene object wrapped once, with the engine data a pass needs
// copied out of it (vertices, normals, bone weights, bind poses, bone matrices).
//
// Threads. Everything here runs on the main thread except the skinning jobs of a skinned source
// (PrepareSkinnedMesh, the skinned vertex targets of manipulators), which run on the source's own
// serial queue: at most one at a time, each queued only after the previous one has finished. A job
// publishes its vertices whole when it is done. Readers of `vertices()` wait for the job queued
// before them, so what they see never depends on thread timing. Arrays are shared immutable
// snapshots: a refresh replaces them, so a pass holding the old ones keeps complete arrays.

#include <memory>
#include <mutex>
#include <vector>

#include "effects/sources/mesh_points.h"
#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/workers/serial_queue.h"

namespace effects {

class MeshSourceBase {
 public:
  MeshSourceBase() = default;
  MeshSourceBase(const MeshSourceBase&) = delete;
  MeshSourceBase& operator=(const MeshSourceBase&) = delete;
  virtual ~MeshSourceBase() = default;

  engine::Ref<engine::GameObject> gameObject;
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::AssetRef<engine::Mesh> mesh;
  bool updateNormals = true;  // refreshes re-read the normals too
  int instanceId = 0;
  bool initialized = false;

  // The vertices a pass reads (mesh space for a plain mesh, skinned world space for a skinned one)
  // and the mesh's normals; none before initialisation.
  [[nodiscard]] virtual VertexArray vertices() const;
  [[nodiscard]] VertexArray normals() const;
  [[nodiscard]] int vertexCount() const;

 protected:
  void PublishVertices(VertexArray values);
  void PublishNormals(VertexArray values);
  // Records the object, its instance id and its rigidbody.
  void TakeObject();
  // Copies the references and settings a clone shares (not the published arrays).
  void CopySettingsTo(MeshSourceBase& copy) const;

 private:
  mutable std::mutex mutex_;  // guards the two published arrays
  VertexArray vertices_;
  VertexArray normals_;
};

class MeshSourceObject final : public MeshSourceBase {
 public:
  // Takes the first mesh filter in `transform` and its children, and copies its mesh's arrays.
  // Throws MissingReferenceError when the filter has no mesh (the source stays uninitialised).
  void Initialize();
  // Re-reads the vertices (and, with updateNormals, the normals) of `mesh`.
  void Update();
  // The object, filter, mesh and updateNormals; no arrays, not initialised.
  [[nodiscard]] std::shared_ptr<MeshSourceObject> Clone() const;
  // What a pass reads.
  [[nodiscard]] MeshPoints Points() const { return {vertices(), normals()}; }
};

class SkinnedMeshSourceObject final : public MeshSourceBase {
 public:
  int vertexStride = 1;  // particle i takes vertex (i x stride) mod count; at least 1
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  std::vector<engine::Ref<engine::Transform>> bones;
  BoneWeightArray boneWeights;
  MatrixArray bindposes;
  MatrixArray boneMatrices;  // per bone: local-to-world x bind pose; zero until UpdateMatrix
  VertexArray meshVertices;  // bind pose

  // Takes the first skinned renderer in `transform` and its children and copies the mesh's
  // arrays; the bone matrices start at zero, so every skinned vertex is (0, 0, 0) until the first
  // UpdateMatrix. Throws MissingReferenceError without a mesh and ArgumentError when a vertex has
  // no weight record, a weight names a bone the renderer lacks, or bind poses are missing.
  void Initialize();
  // Re-reads the bind-pose vertices (and normals), checked again against the weights.
  void UpdateMesh();
  // Rebuilds the bone matrices from the bones' current placement.
  void UpdateMatrix();
  // Skins on this thread and publishes the result as `vertices`.
  void ComputeSkinnedVertices();
  // Queues a skinning of `input` on the source's queue, after the previous one has finished.
  void QueueSkinning(SkinningInput input);
  // Waits for the queued skinning (main thread, before reading its result).
  void WaitForSkinning() const { queue_.WaitIdle(); }
  [[nodiscard]] VertexArray vertices() const override;
  // The arrays of one skinning as the source holds them.
  [[nodiscard]] SkinningInput Skinning() const { return {meshVertices, boneWeights, boneMatrices}; }
  // The arrays of one skinning read afresh from the mesh and the renderer's bones, checked
  // (independent of the cached arrays).
  [[nodiscard]] SkinningInput ReadCurrentSkinning() const;
  // Re-reads the mesh's normals.
  void RefreshNormals();
  // The object, filter, mesh, updateNormals, vertexStride and renderer; no arrays, not initialised.
  [[nodiscard]] std::shared_ptr<SkinnedMeshSourceObject> Clone() const;
  // Bone matrices of `renderer`'s bones with `poses`; throws ArgumentError for too few poses.
  [[nodiscard]] static std::vector<engine::Matrix4x4> BuildBoneMatrices(
      const std::vector<engine::Ref<engine::Transform>>& boneList,
      const std::vector<engine::Matrix4x4>& poses);

 private:
  mutable engine::SerialQueue queue_{"skinned mesh source"};  // drains before the arrays go
};

}  // namespace effects
