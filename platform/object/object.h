#pragma once
// Engine objects and the checked handles scripts hold them by.
//
// Every engine object (game objects, components, assets) registers in one process-wide slot table
// and gets a {index, generation} handle. `Ref<T>` keeps that handle: once the object is destroyed
// the slot's generation moves on, so the Ref compares equal to none and dereferencing it throws
// `MissingReferenceError`. Refs never keep an object alive and never dangle. The table is used
// from the main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/kept.h"

namespace engine {

class Object;
class GameObject;
class Transform;
struct Prefab;
struct Vector3;
struct Quaternion;
template <class T>
class Ref;

namespace detail {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation: the none handle
  friend bool operator==(Handle, Handle) = default;
};

// Registers and looks up live objects by handle.
Handle RegisterObject(Object* object);
void UnregisterObject(Handle handle) noexcept;

// One entry of the slot table. A slot's generation is never 0, so the none handle matches none.
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Where the slot table's entries are now (they move when it grows), read by every lookup.
struct ObjectSlots {
  const ObjectSlot* data = nullptr;
  std::uint32_t count = 0;
};
inline constinit ObjectSlots objectSlots{};

// Every Ref dereference comes here, so it is inline: a bounds test and a generation compare.
[[nodiscard]] inline Object* LookupObject(Handle handle) noexcept {
  const ObjectSlots slots = objectSlots;
  if (handle.index >= slots.count) return nullptr;
  const ObjectSlot& slot = slots.data[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

[[noreturn]] void ThrowMissingReference(std::string_view typeName);

// The exact class of an object (see ENGINE_COMPONENT): one address per class.
using TypeId = const void*;

// Turns every Ref to the object into none at once (the object itself may be freed later).
void InvalidateObject(Object& object) noexcept;

// A count that grows whenever components are added or removed, an object is destroyed or a
// parent changes: what is found by walking components and parents stays valid while it holds.
inline constinit VersionStamp hierarchyVersion;
[[nodiscard]] inline std::uint64_t HierarchyVersion() noexcept { return hierarchyVersion.value(); }
inline void HierarchyChanged() noexcept { hierarchyVersion.Changed(); }

// A count that grows whenever an object is activated or deactivated, a parent changes or an
// object is destroyed: whether an object is active in the hierarchy (and still there) cannot
// change while it holds. Neither count ever reads 0, so 0 can mean "never checked".
inline constinit VersionStamp activityVersion;
[[nodiscard]] inline std::uint64_t ActivityVersion() noexcept { return activityVersion.value(); }
inline void ActivityChanged() noexcept { activityVersion.Changed(); }

}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique for the run, never reused.
  [[nodiscard]] int GetInstanceID() const noexcept { return instanceId_; }
  // The object's class name ("GameObject", "Transform", a script's class name).
  [[nodiscard]] virtual std::string_view TypeName() const noexcept { return "Object"; }
  [[nodiscard]] virtual detail::TypeId ExactTypeId() const noexcept { return nullptr; }
  // "name (Type)", as the log shows an object.
  [[nodiscard]] virtual std::string ToString() const;

  [[nodiscard]] detail::Handle handle() const noexcept { return handle_; }

  // Bits that keep an object out of the editor's views and out of saved scenes; stored only
  // (headless there is no editor and nothing is saved).
  int hideFlags = 0;

  // Destroys a game object (with its children) or a component at the end of the frame, or after
  // `delaySeconds` of scaled time. Until then it still answers finds; afterwards every Ref to it
  // is none. Destroying none, or twice, does nothing.
  static void Destroy(const Ref<Object>& object, float delaySeconds = 0);
  // Destroys at once: gone before the call returns.
  static void DestroyImmediate(const Ref<Object>& object);
  // Keeps a root object (its children, components and pending invocations) across scene loads.
  static void DontDestroyOnLoad(const Ref<Object>& object);

  // Builds a copy of the prefab, named after it with kCloneSuffix. Its Awake and OnEnable run
  // inside the call; Start runs before its first Update.
  static Ref<GameObject> Instantiate(const Prefab& prefab);
  // At a world position and rotation, then under `parent` (keeping that world placement).
  static Ref<GameObject> Instantiate(const Prefab& prefab, const Vector3& position,
                                     const Quaternion& rotation, Transform* parent = nullptr);
  // Under `parent`, keeping the prefab's local placement unless told otherwise.
  static Ref<GameObject> Instantiate(const Prefab& prefab, Transform* parent,
                                     bool worldPositionStays = false);

  // First component of type T on an active object (its Awake may not have run yet), or none.
  template <class T>
  [[nodiscard]] static Ref<T> FindObjectOfType();
  template <class T>
  [[nodiscard]] static std::vector<Ref<T>> FindObjectsOfType();

 private:
  friend void detail::InvalidateObject(Object& object) noexcept;
  detail::Handle handle_;
  int instanceId_;
};

// A checked handle to an engine object of type T (or none).
template <class T>
class Ref {
  static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");

 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}  // NOLINT: none converts implicitly, like a null reference
  Ref(T& object) noexcept : handle_(object.handle()) {}                               // NOLINT
  Ref(T* object) noexcept : handle_(object ? object->handle() : detail::Handle{}) {}  // NOLINT
  template <class U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
  noexcept : handle_(other.handle()) {}  // NOLINT

  // The object, or nullptr when it is destroyed or was never set.
  [[nodiscard]] T* Get() const noexcept {
    Object* o = detail::LookupObject(handle_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T& operator*() const {
    if (T* p = Get()) return *p;
    detail::ThrowMissingReference(TypeLabel());
  }
  T* operator->() const { return &**this; }
  [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }

  // The object as U when it is one, else none.
  template <class U>
  [[nodiscard]] Ref<U> As() const noexcept {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  [[nodiscard]] detail::Handle handle() const noexcept { return handle_; }

 private:
  static std::string_view TypeLabel() noexcept { return "object"; }
  detail::Handle handle_;
};

// Two refs are equal when both are none (destroyed counts as none) or both name one live object.
template <class A, class B>
[[nodiscard]] bool operator==(const Ref<A>& a, const Ref<B>& b) noexcept {
  const Object* pa = a.Get();
  const Object* pb = b.Get();
  return pa == pb;
}
template <class A>
[[nodiscard]] bool operator==(const Ref<A>& a, std::nullptr_t) noexcept {
  return !a;
}

}  // namespace engine
