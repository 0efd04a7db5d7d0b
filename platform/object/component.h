#pragma once
// Components: the parts of a game object. `Component` is any part, `Behaviour` one that can be
// enabled and disabled, `Script` a script, which gets the per-frame messages.
//
// Lifecycle (the engine calls these; every call is guarded, so a script error ends only that call):
//   Awake        once, when the object is first active (for a loaded scene: before any Start)
//   OnEnable     right after Awake when enabled, and on every re-enable or re-activation
//   Start        once, before the component's first Update (scripts only)
//   FixedUpdate, Update, LateUpdate, OnGUI   per frame while enabled and active (scripts only)
//   OnDisable    on disable, deactivation, and before OnDestroy
//   OnDestroy    when the object or component is destroyed (only if it was awoken)
//
// A script class that is called by name overrides `Methods()` (see method_table.h) and names its
// type with ENGINE_COMPONENT(Type), which `GetComponent(typeName)` and the log use; the macro
// also gives the class its exact type id, which the engine's type tests compare.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/object/coroutine.h"
#include "platform/object/message_arg.h"
#include "platform/object/method_table.h"
#include "platform/object/object.h"

#define ENGINE_COMPONENT(Type)                                                        \
  [[nodiscard]] std::string_view TypeName() const noexcept override { return #Type; } \
  [[nodiscard]] static ::engine::detail::TypeId StaticTypeId() noexcept {             \
    static constexpr char engineTypeTag = 0;                                          \
    return &engineTypeTag;                                                            \
  }                                                                                   \
  [[nodiscard]] ::engine::detail::TypeId ExactTypeId() const noexcept override { return StaticTypeId(); }

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Collider2D;
class Collision2D;
class ControllerColliderHit;
class Engine;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
 public:
  ENGINE_COMPONENT(Component)

  [[nodiscard]] GameObject& gameObject() const noexcept { return *gameObject_; }
  [[nodiscard]] Transform& transform() const noexcept { return *transform_; }
  // The object's name and tag.
  [[nodiscard]] const std::string& name() const noexcept;
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept;

  template <class T>
  [[nodiscard]] Ref<T> GetComponent() const;

  void SendMessage(std::string_view method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

  // The methods this class can be called by, by name.
  [[nodiscard]] virtual const MethodTable& Methods() const { return MethodTable::Empty(); }

  [[nodiscard]] std::string ToString() const override;

  // Engine messages; default: nothing.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Lifecycle state, kept by the engine.
  struct LifeState {
    bool awoken = false;
    bool enableDelivered = false;  // OnEnable sent without a matching OnDisable
    bool started = false;
    bool startQueued = false;
    bool awaitingBuild = false;  // created inside a build, woken when it ends
    bool destroyPending = false;
  };
  [[nodiscard]] const LifeState& life() const noexcept { return life_; }
  // A Script (or a class derived from one): told without a cast.
  [[nodiscard]] bool isScript() const noexcept { return script_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Script;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, which it keeps for life
  LifeState life_;
  bool script_ = false;
};

class Behaviour : public Component {
 public:
  ENGINE_COMPONENT(Behaviour)

  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  void set_enabled(bool value);
  // Enabled, and its object active in the hierarchy. The object's answer is kept here too, against
  // the same activity version as the object's own, so the frequent ask reads only this component.
  [[nodiscard]] bool isActiveAndEnabled() const noexcept {
    if (!enabled_) return false;
    return activeCheckedAt_ == detail::ActivityVersion() ? objectActive_ : RecheckObjectActive();
  }

 private:
  bool RecheckObjectActive() const noexcept;

  bool enabled_ = true;
  mutable bool objectActive_ = false;
  mutable std::uint64_t activeCheckedAt_ = 0;  // 0: not asked yet
};

class Script : public Behaviour {
 public:
  ENGINE_COMPONENT(Script)

  Script() noexcept { Component::script_ = true; }

  // Whether the script's OnGUI uses automatic layout (kept for scripts that set it).
  bool useGUILayout = true;

  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(Collision& /*collision*/) {}
  virtual void OnCollisionStay(Collision& /*collision*/) {}
  virtual void OnCollisionExit(Collision& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnControllerColliderHit(ControllerColliderHit& /*hit*/) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnWillRenderObject() {}
  virtual void OnAnimatorMove() {}
  virtual void OnApplicationQuit() {}

  // Calls the named method of this component after `delay` scaled seconds. An unknown name is
  // an error line and nothing is scheduled. Pending calls are never merged.
  void Invoke(std::string_view method, float delay);
  // Same, then again every `period` seconds (period must be > 0).
  void InvokeRepeating(std::string_view method, float delay, float period);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  [[nodiscard]] bool IsInvoking() const;
  [[nodiscard]] bool IsInvoking(std::string_view method) const;

  // The same by member pointer: `Invoke(&PetSpawner::SpawnPet, 2.0f)`. The method is found once,
  // here, through this class's method table; one that is not in it is an error line and
  // nothing is scheduled.
  template <class C>
  void Invoke(void (C::*method)(), float delay) {
    InvokeEntry(Methods().FindMember(method), {}, delay, std::nullopt);
  }
  template <class C>
  void InvokeRepeating(void (C::*method)(), float delay, float period) {
    InvokeEntry(Methods().FindMember(method), {}, delay, period);
  }
  template <class C>
  void CancelInvoke(void (C::*method)()) {
    if (const MethodEntry* entry = Methods().FindMember(method)) CancelInvoke(entry->name);
  }
  template <class C>
  [[nodiscard]] bool IsInvoking(void (C::*method)()) const {
    const MethodEntry* entry = Methods().FindMember(method);
    return entry && IsInvoking(entry->name);
  }

  CoroutineId StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  // The per-frame messages (detail::FrameMessage bits) this script's class overrides: the engine
  // calls only those, since the others do nothing. All of them until AddComponent learns the class.
  [[nodiscard]] std::uint16_t frameMessages() const noexcept { return frameMessages_; }

 private:
  friend class GameObject;
  // Schedules a found entry (no period: once); a missing one is an error line naming `method`
  // (empty for a member pointer that is not in the table).
  void InvokeEntry(const MethodEntry* entry, std::string_view method, float delay,
                   std::optional<float> period);

  std::uint16_t frameMessages_ = 0xffff;
};

namespace detail {

// The messages sent every frame or step, as bits of Script::frameMessages: the four frame
// messages, the six trigger and collision messages, and OnAnimatorMove.
enum FrameMessage : std::uint16_t {
  kFixedUpdate = 1,
  kUpdate = 2,
  kLateUpdate = 4,
  kOnGUI = 8,
  kTriggerEnter = 16,
  kTriggerStay = 32,
  kTriggerExit = 64,
  kCollisionEnter = 128,
  kCollisionStay = 256,
  kCollisionExit = 512,
  kAnimatorMove = 1024,
};

// The messages of FrameMessage that class T overrides, told at compile time: `&T::Update` names
// Script's own function exactly when no class from Script down to T overrides it. A name that is
// hidden, private or ambiguous in T counts as overridden, so the answer errs only towards a call.
template <class T>
[[nodiscard]] consteval std::uint16_t FrameMessagesOf() noexcept {
  using Inherited = void (Script::*)();
  std::uint16_t set = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>; })
    set |= kFixedUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Inherited>; }) set |= kUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; })
    set |= kLateUpdate;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), Inherited>; }) set |= kOnGUI;
  using OnTrigger = void (Script::*)(Collider&);
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>; })
    set |= kTriggerEnter;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>; })
    set |= kTriggerStay;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>; })
    set |= kTriggerExit;
  using OnCollision = void (Script::*)(Collision&);
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision>; })
    set |= kCollisionEnter;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionStay), OnCollision>; })
    set |= kCollisionStay;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>; })
    set |= kCollisionExit;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAnimatorMove), Inherited>; })
    set |= kAnimatorMove;
  return set;
}

// dynamic_cast<T*>(component), answered once per dynamic class and thread. A failed cast walks the
// class graph comparing type names, and the frame asks the same few classes the same questions
// over and over; the offset from the Component part to the T part is fixed for a given dynamic
// class, so the first real cast answers every later one. `type` is the component's dynamic class
// (typeid(*component)); given it, only a real cast reads the component.
inline constexpr std::ptrdiff_t kNotACast = std::numeric_limits<std::ptrdiff_t>::min();

struct CastSlot {
  const std::type_info* type = nullptr;
  std::ptrdiff_t offset = kNotACast;  // from the Component part to the T part, or none
};

// The recent answers for T, in a small table indexed by the class's address (constant-initialised,
// so reading it needs no guard).
template <class T>
inline constinit thread_local std::array<CastSlot, 64> recentCasts{};

// The answer for a class the table does not hold: every answer given is kept, so a class is cast
// for real once.
template <class T>
[[gnu::noinline]] std::ptrdiff_t LearnCast(Component* component, const std::type_info& type) noexcept {
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  const auto [it, added] = offsets.try_emplace(&type, kNotACast);
  if (added)
    if (T* cast = dynamic_cast<T*>(component))
      it->second = reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
  return it->second;
}

template <class T>
[[nodiscard]] T* CachedDynamicCast(Component* component, const std::type_info& type) noexcept {
  auto& recent = recentCasts<T>;
  CastSlot& slot = recent[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & (recent.size() - 1)];
  if (slot.type != &type) slot = {&type, LearnCast<T>(component, type)};
  if (slot.offset == kNotACast) return nullptr;
  return std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset));
}

template <class T>
[[nodiscard]] T* CachedDynamicCast(Component* component) noexcept {
  return component ? CachedDynamicCast<T>(component, typeid(*component)) : nullptr;
}

}  // namespace detail

// `component`, whose dynamic class is `type`, as a T or null. Game objects keep their components'
// classes, so their lookups read no component that is not the one asked for.
template <class T>
[[nodiscard]] T* ComponentCast(Component* component, const std::type_info& type) noexcept {
  return detail::CachedDynamicCast<T>(component, type);
}

// `component` as a T, or null: the exact type id for a final class that names itself, the script
// flag for Script, a (cached) dynamic_cast otherwise.
template <class T>
[[nodiscard]] T* ComponentCast(Component* component) noexcept {
  if constexpr (std::is_same_v<T, Script>) {
    return component && component->isScript() ? static_cast<Script*>(component) : nullptr;
  } else if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    // Only a class that declares its own id (not one inherited) can be told by it.
    if constexpr (std::is_same_v<decltype(&T::ExactTypeId), detail::TypeId (T::*)() const noexcept>)
      return component && component->ExactTypeId() == T::StaticTypeId() ? static_cast<T*>(component)
                                                                        : nullptr;
    else
      return detail::CachedDynamicCast<T>(component);
  } else {
    return detail::CachedDynamicCast<T>(component);
  }
}

}  // namespace engine
