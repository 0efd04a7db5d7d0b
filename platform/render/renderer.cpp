/*
 * Keeps a renderer's material slots, each flagged as own or shared, and works out its box in world
 * space. Reads of the shared materials leave the slots alone, while material() and materials() go
 * through MakeOwn, which puts a private copy into the slot, so later shared reads return that copy
 * too. Enabling and disabling add the renderer to and remove it from the list in the common render
 * state.
 */
#include "platform/render/renderer.h"

#include "platform/object/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_registry.h"

namespace engine {

AssetRef<Material> Renderer::sharedMaterial() const {
  return slots_.empty() ? AssetRef<Material>() : slots_.front().material;
}

void Renderer::set_sharedMaterial(AssetRef<Material> material) {
  if (slots_.empty()) slots_.emplace_back();
  slots_.front() = Slot{std::move(material), false};
}

Array<AssetRef<Material>> Renderer::sharedMaterials() const {
  std::vector<AssetRef<Material>> out;
  out.reserve(slots_.size());
  for (const Slot& s : slots_) out.push_back(s.material);
  return Array<AssetRef<Material>>(std::move(out));
}

void Renderer::set_sharedMaterials(const Array<AssetRef<Material>>& materials) {
  slots_.clear();
  for (const auto& m : materials) slots_.push_back(Slot{m, false});
}

Renderer::Slot& Renderer::MakeOwn(Slot& slot) {
  // A slot that is already own keeps its copy, so repeated reads return the same material; an
  // empty slot stays empty and not own.
  if (!slot.own && slot.material) {
    auto copy = AssetRef<Material>::Make(*slot.material);
    copy->name = slot.material->name + " (Instance)";
    slot.material = std::move(copy);
    slot.own = true;
  }
  return slot;
}

AssetRef<Material> Renderer::material() {
  if (slots_.empty()) return {};
  return MakeOwn(slots_.front()).material;
}

void Renderer::set_material(AssetRef<Material> material) {
  if (slots_.empty()) slots_.emplace_back();
  // Read before the move below empties `material`; assigning none leaves the slot not own.
  const bool own = static_cast<bool>(material);
  slots_.front() = Slot{std::move(material), own};
}

Array<AssetRef<Material>> Renderer::materials() {
  std::vector<AssetRef<Material>> out;
  out.reserve(slots_.size());
  for (Slot& s : slots_) out.push_back(MakeOwn(s).material);
  return Array<AssetRef<Material>>(std::move(out));
}

void Renderer::set_materials(const Array<AssetRef<Material>>& materials) {
  std::vector<Slot> next;
  next.reserve(static_cast<std::size_t>(materials.Length()));
  for (int i = 0; i < materials.Length(); ++i) {
    const auto& m = materials[i];
    bool own = false;
    // Searches the old slots, which is why the new ones are built aside: an own copy keeps its
    // flag even when it moves to another position.
    for (const Slot& s : slots_)
      if (s.own && m && s.material == m) own = true;
    next.push_back(Slot{m, own});
  }
  slots_ = std::move(next);
}

Bounds Renderer::WorldBox(const Bounds& local) const {
  const Matrix4x4 toWorld = transform().localToWorldMatrix();
  const Vector3 lo = local.min();
  const Vector3 hi = local.max();
  // Starts as a zero-size box at corner 0, so the world origin is not drawn in. Bits 0, 1 and 2 of
  // `corner` then pick the high x, y and z: corner 5 is (hi.x, lo.y, hi.z).
  Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::zero);
  for (int corner = 1; corner < 8; ++corner) {
    const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    world.Encapsulate(toWorld.MultiplyPoint3x4(p));
  }
  return world;
}

Bounds Renderer::bounds() const {
  if (auto filter = GetComponent<MeshFilter>())
    if (const Mesh* mesh = filter->sharedMesh().Get()) return WorldBox(mesh->bounds());
  return WorldBox(Bounds(Vector3::zero, Vector3::one));
}

void Renderer::OnEnable() { detail::AddInOrder(detail::RenderState().renderers, *this); }

void Renderer::OnDisable() { detail::RemoveFrom(detail::RenderState().renderers, *this); }

}  // namespace engine
