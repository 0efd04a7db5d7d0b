#pragma once
// Game objects: a name, a tag, a layer, an active flag, a Transform and ordered components.
// The engine owns them; scripts hold Ref<GameObject>. Finds see active objects only and walk
// them in creation order; GetComponent also returns disabled components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/world.h"

namespace engine {

inline constexpr std::string_view kUntagged = "Untagged";

class GameObject final : public Object {
  struct Key {};

 public:
  ENGINE_COMPONENT(GameObject)

  // A new active object with only a Transform, at the origin, with no parent, in the current scene.
  static GameObject& Create(std::string name = "New Game Object");

  GameObject(Key, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag{kUntagged};
  int layer = 0;

  [[nodiscard]] Transform& transform() const noexcept { return *transform_; }
  [[nodiscard]] bool activeSelf() const noexcept { return activeSelf_; }
  // This object and every ancestor active. Kept from the first read at an activity version
  // until the next (see ActivityVersion), so a read is a compare; the walk runs once per change.
  [[nodiscard]] bool activeInHierarchy() const noexcept {
    if (activeCheckedAt_ == detail::ActivityVersion()) return activeInHierarchy_;
    return RecheckActive();
  }
  void SetActive(bool value);
  // Sets this object and every descendant's own flag.
  void SetActiveRecursively(bool value);
  [[nodiscard]] bool CompareTag(std::string_view other) const noexcept { return tag == other; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  [[nodiscard]] Ref<T> GetComponent() const;
  template <class T>
  [[nodiscard]] std::vector<Ref<T>> GetComponents() const;
  // Depth first, self included; inactive descendants only when asked.
  template <class T>
  [[nodiscard]] Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] Ref<T> GetComponentInParent() const;
  // By class name, as ENGINE_COMPONENT names it.
  [[nodiscard]] Ref<Component> GetComponent(std::string_view typeName) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept {
    return components_;
  }

  // Calls the named method on every component of this object that has it. Inactive objects
  // receive nothing; disabled components do. Without a receiver the call is silent unless one is
  // required, which is an error line.
  void SendMessage(std::string_view method, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
  // This object, then each ancestor.
  void SendMessageUpwards(std::string_view method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;
  // This object, then every descendant, depth first.
  void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

  // First active object of that name (none when missing). A name with '/' is a path of names
  // from a root object down.
  [[nodiscard]] static Ref<GameObject> Find(std::string_view name);
  [[nodiscard]] static Ref<GameObject> FindWithTag(std::string_view tag);
  [[nodiscard]] static Ref<GameObject> FindGameObjectWithTag(std::string_view tag) {
    return FindWithTag(tag);
  }
  [[nodiscard]] static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

  [[nodiscard]] std::string ToString() const override { return name; }

  // Engine side.
  int sceneId = 0;  // which loaded scene the object belongs to; survivors move to kSurvivorScene
  bool destroyPending = false;
  void DetachComponent(Component& component);  // the engine frees it afterwards

 private:
  Component& Attach(std::unique_ptr<Component> component);
  int SendTo(std::string_view method, const MessageArg& arg) const;
  static void ReportMissingReceiver(std::string_view method, SendMessageOptions options, int calls);
  bool RecheckActive() const noexcept;

  std::vector<std::unique_ptr<Component>> components_;
  // The dynamic class of each component, in the same order: type tests read this list, not
  // the components.
  std::vector<const std::type_info*> componentTypes_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  // The last answer of activeInHierarchy and the activity version it holds for (0: none yet).
  // Every change it depends on (an own flag, a parent link, a destroy) bumps the version.
  mutable bool activeInHierarchy_ = true;
  mutable std::uint64_t activeCheckedAt_ = 0;
};

inline constexpr int kSurvivorScene = -1;

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  // The object is exactly a T, so T's overrides are its overrides.
  if constexpr (std::is_base_of_v<Script, T>)
    static_cast<Script&>(ref).frameMessages_ = detail::FrameMessagesOf<T>();
  Attach(std::move(component));
  return ref;
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* t = ComponentCast<T>(components_[i].get(), *componentTypes_[i]); t) return Ref<T>(t);
  return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* t = ComponentCast<T>(components_[i].get(), *componentTypes_[i]); t) out.emplace_back(t);
  return out;
}

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
Ref<T> Object::FindObjectOfType() {
  if (auto* world = detail::TryCurrentWorld())
    for (GameObject* o : world->GameObjects())
      if (o && o->activeInHierarchy())
        if (auto r = o->GetComponent<T>()) return r;
  return {};
}

template <class T>
std::vector<Ref<T>> Object::FindObjectsOfType() {
  std::vector<Ref<T>> out;
  if (auto* world = detail::TryCurrentWorld())
    for (GameObject* o : world->GameObjects())
      if (o && o->activeInHierarchy())
        for (auto& r : o->GetComponents<T>()) out.push_back(r);
  return out;
}

}  // namespace engine

#include "platform/object/transform.h"

namespace engine {

namespace detail {
template <class F>
bool VisitDepthFirst(const GameObject& root, bool includeInactive, F&& visit) {
  if (!includeInactive && !root.activeInHierarchy()) return false;
  if (visit(root)) return true;
  for (int i = 0; i < root.transform().childCount(); ++i)
    if (VisitDepthFirst(root.transform().GetChild(i).gameObject(), includeInactive, visit)) return true;
  return false;
}
}  // namespace detail

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  Ref<T> found;
  detail::VisitDepthFirst(*this, includeInactive, [&](const GameObject& o) {
    found = o.GetComponent<T>();
    return static_cast<bool>(found);
  });
  return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  detail::VisitDepthFirst(*this, includeInactive, [&](const GameObject& o) {
    for (auto& r : o.GetComponents<T>()) out.push_back(r);
    return false;
  });
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform(); t; t = t->parentPtr())
    if (auto r = t->gameObject().GetComponent<T>()) return r;
  return {};
}

}  // namespace engine
