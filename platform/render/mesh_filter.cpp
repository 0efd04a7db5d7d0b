/*
 * Replaces a shared mesh with a private copy on first access, using own_ to avoid copying it
 * again.
 */
#include "platform/render/mesh_filter.h"

namespace engine {

void MeshFilter::set_sharedMesh(AssetRef<Mesh> mesh) {
  mesh_ = std::move(mesh);
  own_ = false;
}

AssetRef<Mesh> MeshFilter::mesh() {
  if (!own_ && mesh_) {
    auto copy = AssetRef<Mesh>::Make(*mesh_);
    copy->name = mesh_->name + " Instance";
    mesh_ = std::move(copy);
    own_ = true;
  }
  return mesh_;
}

void MeshFilter::set_mesh(AssetRef<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Assigning none leaves nothing owned.
  own_ = static_cast<bool>(mesh_);
}

}  // namespace engine
