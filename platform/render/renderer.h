#pragma once
// Renderers: what makes an object visible to cameras. Headless, a renderer draws nothing; it holds
// its materials, has world bounds, and the render pass (render_service.h) tells it whether some
// camera saw it in the last frame.
//
// Materials: the shared materials are the assets as assigned (often used by many renderers).
// `material()` / `materials()` give the renderer's own copies, made on first access, named
// "<name> (Instance)"; from then on the copy is also what `sharedMaterial()` returns, and the
// asset it came from is never changed through this renderer. Assigning a shared material again
// drops the copy. A renderer without materials gives none.

#include <string>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/object/component.h"
#include "platform/render/asset_ref.h"
#include "platform/render/material.h"
#include "platform/runtime/checked.h"

namespace engine {

namespace detail {
struct RenderAccess;
}

class Renderer : public Behaviour {
 public:
  ENGINE_COMPONENT(Renderer)

  // Slot 0 as assigned (or the own copy once made); none without materials.
  [[nodiscard]] AssetRef<Material> sharedMaterial() const;
  // Sets slot 0 (making it when there is none).
  void set_sharedMaterial(AssetRef<Material> material);
  [[nodiscard]] Array<AssetRef<Material>> sharedMaterials() const;
  void set_sharedMaterials(const Array<AssetRef<Material>>& materials);

  // Slot 0's own copy, made on first access.
  [[nodiscard]] AssetRef<Material> material();
  // Uses `material` as slot 0's own material, uncopied.
  void set_material(AssetRef<Material> material);
  // Every slot's own copy, each made on first access.
  [[nodiscard]] Array<AssetRef<Material>> materials();
  // Assigns every slot; a slot keeps counting as own when given back its own copy.
  void set_materials(const Array<AssetRef<Material>>& materials);

  // World-space box: the MeshFilter's mesh bounds (a unit box without one) through the transform.
  [[nodiscard]] virtual Bounds bounds() const;
  // Seen by at least one camera in the last render pass.
  [[nodiscard]] bool isVisible() const noexcept { return visible_; }

  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A local box through the transform, as the world box around its eight corners.
  [[nodiscard]] Bounds WorldBox(const Bounds& local) const;

 private:
  friend struct detail::RenderAccess;
  struct Slot {
    AssetRef<Material> material;
    bool own = false;
  };
  Slot& MakeOwn(Slot& slot);

  std::vector<Slot> slots_;
  bool visible_ = false;
};

// Draws the object's MeshFilter mesh.
class MeshRenderer final : public Renderer {
 public:
  ENGINE_COMPONENT(MeshRenderer)
};

}  // namespace engine
