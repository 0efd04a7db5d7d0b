#pragma once
// The mesh of an object, for its MeshRenderer. Like a renderer's material, `mesh()` is the
// object's own copy, made from the shared mesh on first access; it then is the shared mesh too.

#include "platform/object/component.h"
#include "platform/render/asset_ref.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  ENGINE_COMPONENT(MeshFilter)

  [[nodiscard]] const AssetRef<Mesh>& sharedMesh() const noexcept { return mesh_; }
  void set_sharedMesh(AssetRef<Mesh> mesh);
  // The own copy (none when there is no mesh).
  [[nodiscard]] AssetRef<Mesh> mesh();
  // Uses `mesh` as the object's own mesh, uncopied.
  void set_mesh(AssetRef<Mesh> mesh);

 private:
  AssetRef<Mesh> mesh_;
  bool own_ = false;
};

}  // namespace engine
