#pragma once
// Assets (materials, shaders, textures, meshes, sprites) are engine Objects that belong to no
// scene. They are shared: whoever holds an AssetRef keeps the asset's memory alive (components,
// scene content, script fields and statics alike), and it is freed when the last holder lets go.
// Destroying an asset (Object::DestroyImmediate) turns every holder's AssetRef into none at once,
// as a Ref would, although the memory stays until the holders drop it. Using a none AssetRef
// throws MissingReferenceError, so a script's missing material ends one message, never the game.
//
//   AssetRef<Material> m = AssetRef<Material>::Make(Shader::Find("Standard"));
//   renderer.set_sharedMaterial(m);
//   if (m) m->SetColor("_Color", Color::red);

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/object/object.h"

namespace engine {

template <class T>
class AssetRef {
  static_assert(std::is_base_of_v<Object, T>, "AssetRef<T> needs an engine object type");

 public:
  AssetRef() noexcept = default;
  AssetRef(std::nullptr_t) noexcept {}  // NOLINT: none converts implicitly
  explicit AssetRef(std::shared_ptr<T> asset) noexcept : asset_(std::move(asset)) {}
  template <class U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) AssetRef(const AssetRef<U>& other)
  noexcept : asset_(other.shared()) {}  // NOLINT

  // A new asset built from `args`.
  template <class... Args>
  [[nodiscard]] static AssetRef Make(Args&&... args) {
    return AssetRef(std::make_shared<T>(std::forward<Args>(args)...));
  }

  // The asset, or nullptr when none or destroyed.
  [[nodiscard]] T* Get() const noexcept {
    if (!asset_) return nullptr;
    return detail::LookupObject(asset_->handle()) == asset_.get() ? asset_.get() : nullptr;
  }
  T& operator*() const {
    if (T* p = Get()) return *p;
    detail::ThrowMissingReference("asset");
  }
  T* operator->() const { return &**this; }
  [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }

  // The held pointer, destroyed or not (engine side).
  [[nodiscard]] const std::shared_ptr<T>& shared() const noexcept { return asset_; }
  void reset() noexcept { asset_.reset(); }

  // A checked, non-owning handle to the same asset (for Object::Destroy and the like).
  template <class U>
  requires std::is_base_of_v<U, T>
  operator Ref<U>() const noexcept {  // NOLINT
    return Ref<U>(static_cast<U*>(Get()));
  }

  // The asset as U when it is one, else none.
  template <class U>
  [[nodiscard]] AssetRef<U> As() const noexcept {
    return Get() ? AssetRef<U>(std::dynamic_pointer_cast<U>(asset_)) : AssetRef<U>();
  }

 private:
  std::shared_ptr<T> asset_;
};

// Equal when both are none (destroyed counts as none) or both name one live asset.
template <class A, class B>
[[nodiscard]] bool operator==(const AssetRef<A>& a, const AssetRef<B>& b) noexcept {
  return static_cast<const Object*>(a.Get()) == static_cast<const Object*>(b.Get());
}
template <class A>
[[nodiscard]] bool operator==(const AssetRef<A>& a, std::nullptr_t) noexcept {
  return !a;
}

}  // namespace engine
