/*
 * Copies mesh data out of scene objects into shared arrays that particle passes can read.
 * Initialize finds the component and takes the first copies; later refreshes build new arrays and
 * swap the published pointers under the base class's mutex, so a reader keeps the arrays it
 * already holds. For a skinned source, UpdateMesh and UpdateMatrix renew the cached inputs, and
 * ComputeSkinnedVertices or QueueSkinning turns a set of inputs into published vertices.
 */
#include "effects/sources/mesh_source.h"

#include "platform/runtime/exceptions.h"

namespace effects {
namespace {

template <class T>
std::shared_ptr<const std::vector<T>> Shared(const engine::Array<T>& values) {
  return std::make_shared<const std::vector<T>>(values.begin(), values.end());
}

const engine::Mesh& RequiredMesh(const engine::AssetRef<engine::Mesh>& mesh) {
  if (!mesh) throw engine::MissingReferenceError("the mesh source's renderer or filter has no mesh");
  return *mesh;
}

}  // namespace

// --- MeshSourceBase ---

VertexArray MeshSourceBase::vertices() const {
  // The lock covers only the pointer copy; the returned pointer keeps the array alive after a
  // later publish.
  std::lock_guard lock(mutex_);
  return vertices_;
}

VertexArray MeshSourceBase::normals() const {
  std::lock_guard lock(mutex_);
  return normals_;
}

int MeshSourceBase::vertexCount() const {
  // One pointer serves both the null test and the size. The call is virtual, so on a skinned
  // source it waits for the queued skinning.
  const VertexArray v = vertices();
  return v ? static_cast<int>(v->size()) : 0;
}

void MeshSourceBase::PublishVertices(VertexArray values) {
  std::lock_guard lock(mutex_);
  vertices_ = std::move(values);
}

void MeshSourceBase::PublishNormals(VertexArray values) {
  std::lock_guard lock(mutex_);
  normals_ = std::move(values);
}

void MeshSourceBase::TakeObject() {
  // A transform that is already set wins, and gameObject is then overwritten from it. At least one
  // of the two must be set.
  if (!transform && gameObject) transform = &gameObject->transform();
  engine::Transform& t = *transform;
  gameObject = &t.gameObject();
  rigidbody = gameObject->GetComponent<engine::Rigidbody>();
  instanceId = gameObject->GetInstanceID();
}

// --- MeshSourceObject ---

void MeshSourceObject::Initialize() {
  TakeObject();
  meshFilter = gameObject->GetComponentInChildren<engine::MeshFilter>();
  if (meshFilter) {
    const engine::Mesh& m = RequiredMesh(meshFilter->sharedMesh());
    mesh = meshFilter->sharedMesh();
    PublishVertices(Shared(m.vertices()));
    PublishNormals(Shared(m.normals()));
  }
  initialized = true;
}

void MeshSourceObject::Update() {
  if (!mesh) return;
  PublishVertices(Shared(mesh->vertices()));
  if (updateNormals) PublishNormals(Shared(mesh->normals()));
}

// The instance id and the initialized flag are left out: a clone gets its own when Initialize runs
// on it.
void MeshSourceBase::CopySettingsTo(MeshSourceBase& copy) const {
  copy.gameObject = gameObject;
  copy.transform = transform;
  copy.rigidbody = rigidbody;
  copy.meshFilter = meshFilter;
  copy.mesh = mesh;
  copy.updateNormals = updateNormals;
}

std::shared_ptr<MeshSourceObject> MeshSourceObject::Clone() const {
  auto copy = std::make_shared<MeshSourceObject>();
  CopySettingsTo(*copy);
  return copy;
}

// --- SkinnedMeshSourceObject ---

void SkinnedMeshSourceObject::Initialize() {
  TakeObject();
  skinnedMeshRenderer = gameObject->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  const engine::AssetRef<engine::Mesh> shared = skinnedMeshRenderer->sharedMesh;
  const engine::Mesh& m = RequiredMesh(shared);
  // The copies stay in locals until both checks have passed, so a throw leaves the cached arrays
  // unchanged.
  auto vertexCopy = Shared(m.vertices());
  auto weightCopy = Shared(m.boneWeights());
  auto poseCopy = Shared(m.bindposes());
  std::vector<engine::Ref<engine::Transform>> boneList(skinnedMeshRenderer->bones.begin(),
                                                       skinnedMeshRenderer->bones.end());
  CheckSkinningData(*vertexCopy, *weightCopy, boneList.size());
  if (poseCopy->size() < boneList.size())
    throw engine::ArgumentError("the mesh has fewer bind poses than the renderer has bones");
  mesh = shared;
  PublishNormals(Shared(m.normals()));
  meshVertices = std::move(vertexCopy);
  boneWeights = std::move(weightCopy);
  bindposes = std::move(poseCopy);
  bones = std::move(boneList);
  // One matrix per bone, so the indices checked above are valid for the first skinning below.
  boneMatrices =
      std::make_shared<const std::vector<engine::Matrix4x4>>(bones.size(), engine::Matrix4x4::zero);
  // Must come before the next call, which returns at once on an uninitialised source.
  initialized = true;
  ComputeSkinnedVertices();
}

void SkinnedMeshSourceObject::UpdateMesh() {
  if (!initialized) return;
  auto vertexCopy = Shared(RequiredMesh(mesh).vertices());
  // Weights and bones are still those from Initialize, so the new vertices have to fit them. The
  // published vertices change only with the next skinning.
  CheckSkinningData(*vertexCopy, *boneWeights, bones.size());
  meshVertices = std::move(vertexCopy);
  if (updateNormals) PublishNormals(Shared(mesh->normals()));
}

std::vector<engine::Matrix4x4> SkinnedMeshSourceObject::BuildBoneMatrices(
    const std::vector<engine::Ref<engine::Transform>>& boneList,
    const std::vector<engine::Matrix4x4>& poses) {
  if (poses.size() < boneList.size())
    throw engine::ArgumentError("the mesh has fewer bind poses than the renderer has bones");
  std::vector<engine::Matrix4x4> matrices(boneList.size());
  // Each product applies the bind pose first and the bone's placement second, taking a vertex from
  // mesh space through bone space to world space.
  for (std::size_t b = 0; b < boneList.size(); ++b)
    matrices[b] = boneList[b]->localToWorldMatrix() * poses[b];
  return matrices;
}

void SkinnedMeshSourceObject::UpdateMatrix() {
  if (!initialized) return;
  // Builds a new array instead of writing into the old one, which a queued skinning may still be
  // reading.
  boneMatrices = std::make_shared<const std::vector<engine::Matrix4x4>>(BuildBoneMatrices(bones, *bindposes));
}

void SkinnedMeshSourceObject::ComputeSkinnedVertices() {
  if (!initialized) return;
  WaitForSkinning();  // a queued job must not publish over this newer result
  auto skinned = std::make_shared<std::vector<engine::Vector3>>();
  SkinVertices(Skinning(), *skinned);
  PublishVertices(std::move(skinned));
}

void SkinnedMeshSourceObject::QueueSkinning(SkinningInput input) {
  WaitForSkinning();  // one skinning in flight per source
  // A small mesh skins faster than a worker wakes up for it: that one is skinned here at once.
  constexpr std::size_t kInlineVertices = 2048;
  // 2047 vertices still count as small; 2048 go to the queue.
  const bool small = !input.meshVertices || input.meshVertices->size() < kInlineVertices;
  // The job owns its input, so replacing the source's cached arrays meanwhile does not affect it.
  auto job = [this, input = std::move(input)] {
    auto skinned = std::make_shared<std::vector<engine::Vector3>>();
    SkinVertices(input, *skinned);
    PublishVertices(std::move(skinned));
  };
  if (small)
    queue_.PostOrRun(std::move(job));
  else
    queue_.Post(std::move(job));
}

// Unlike Skinning, this reads the mesh and the renderer's bones as they are now and leaves the
// cached arrays alone. The result can go straight to QueueSkinning.
SkinningInput SkinnedMeshSourceObject::ReadCurrentSkinning() const {
  const engine::Mesh& m = RequiredMesh(mesh);
  const engine::SkinnedMeshRenderer& renderer = *skinnedMeshRenderer;
  const std::vector<engine::Ref<engine::Transform>> boneList(renderer.bones.begin(), renderer.bones.end());
  SkinningInput input{Shared(m.vertices()), Shared(m.boneWeights()), nullptr};
  CheckSkinningData(*input.meshVertices, *input.boneWeights, boneList.size());
  input.boneMatrices = std::make_shared<const std::vector<engine::Matrix4x4>>(
      BuildBoneMatrices(boneList, m.bindposes().ToVector()));
  return input;
}

void SkinnedMeshSourceObject::RefreshNormals() { PublishNormals(Shared(RequiredMesh(mesh).normals())); }

VertexArray SkinnedMeshSourceObject::vertices() const {
  // The wait has to come before the base class takes its mutex: the job needs that mutex to
  // publish, so waiting while holding it would never end.
  WaitForSkinning();
  return MeshSourceBase::vertices();
}

// Until Initialize runs on the copy, its UpdateMesh, UpdateMatrix and ComputeSkinnedVertices
// return without doing anything.
std::shared_ptr<SkinnedMeshSourceObject> SkinnedMeshSourceObject::Clone() const {
  auto copy = std::make_shared<SkinnedMeshSourceObject>();
  CopySettingsTo(*copy);
  copy->vertexStride = vertexStride;
  copy->skinnedMeshRenderer = skinnedMeshRenderer;
  return copy;
}

}  // namespace effects
