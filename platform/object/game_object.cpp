/*
 * Builds game objects, holds their components and answers activity, message and find requests.
 * Components and their dynamic types sit in two parallel vectors, which attaching and detaching
 * change at the same index. A change of the active flag first marks cached activity answers as
 * outdated and then tells the current world. The message calls all deliver through SendTo, whose
 * count of calls decides whether a missing receiver is reported.
 */
#include "platform/object/game_object.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/object/component_watch.h"
#include "platform/runtime/log.h"

namespace engine {

GameObject& GameObject::Create(std::string name) {
  return detail::CurrentWorld().Adopt(std::make_unique<GameObject>(Key{}, std::move(name)));
}

// The transform is wired by hand rather than through Attach, so neither the watcher nor the world
// is told of it here. Its transform_ points to itself, which makes transform() work on it as on
// other components.
GameObject::GameObject(Key, std::string objectName) : name(std::move(objectName)) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform_->gameObject_ = this;
  transform_->transform_ = transform_;
  components_.push_back(std::move(transform));
  componentTypes_.push_back(&typeid(Transform));
}

GameObject::~GameObject() = default;

// Walks up to the first inactive object, or to an ancestor whose answer is known at this version.
bool GameObject::RecheckActive() const noexcept {
  const std::uint64_t version = detail::ActivityVersion();
  bool active = true;
  for (const Transform* t = transform_; t; t = t->parentPtr()) {
    const GameObject& o = t->gameObject();
    // An ancestor checked at this version already accounts for everything above it. If the root is
    // inactive and the parent has cached false at version 7, a child asked at version 7 takes that
    // false without visiting the root.
    if (&o != this && o.activeCheckedAt_ == version) {
      active = o.activeInHierarchy_;
      break;
    }
    if (!o.activeSelf_) {
      active = false;
      break;
    }
  }
  activeInHierarchy_ = active;
  activeCheckedAt_ = version;
  return active;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // This comes before the world is told, so that activity asked for during ActiveChanged is worked
  // out afresh.
  detail::ActivityChanged();
  if (auto* world = detail::TryCurrentWorld()) world->ActiveChanged(*this);
}

// Unlike SetActive, this does not return early on an equal value, because descendants may still
// differ from this object. Children finish first, so the world hears of the deepest objects before
// their parents.
void GameObject::SetActiveRecursively(bool value) {
  activeSelf_ = value;
  detail::ActivityChanged();
  for (int i = 0; i < transform_->childCount(); ++i)
    transform_->GetChild(i).gameObject().SetActiveRecursively(value);
  if (auto* world = detail::TryCurrentWorld()) world->ActiveChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  // The links are set first because the watcher and the world receive the component below and may
  // ask for its object.
  component->gameObject_ = this;
  component->transform_ = transform_;
  Component& ref = *component;
  // typeid of the reference gives the dynamic class. The reference stays valid after the move,
  // which hands over the pointer and leaves the component in place.
  componentTypes_.push_back(&typeid(ref));
  components_.push_back(std::move(component));
  detail::HierarchyChanged();
  if (detail::componentWatch) detail::componentWatch->Attached(ref);
  if (auto* world = detail::TryCurrentWorld()) world->ComponentAdded(ref);
  return ref;
}

void GameObject::DetachComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  // The index is taken while the iterator is still valid: the component at index 2 loses the type
  // at index 2.
  componentTypes_.erase(componentTypes_.begin() + (it - components_.begin()));
  it->release();  // NOLINT: ownership moves to the caller, which frees it
  components_.erase(it);
  detail::HierarchyChanged();
}

Ref<Component> GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->TypeName() == typeName) return Ref<Component>(c.get());
  return {};
}

int GameObject::SendTo(std::string_view method, const MessageArg& arg) const {
  // An inactive object counts as no receiver, so RequireReceiver reports an error for it.
  if (!activeInHierarchy()) return 0;
  // A receiver may add components: walk a snapshot of refs.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : components_) receivers.emplace_back(c.get());
  int calls = 0;
  for (const auto& r : receivers) {
    Component* c = r.Get();
    // A component destroyed by an earlier receiver is skipped, and one added during the calls is
    // not in the snapshot.
    if (!c) continue;
    const MethodEntry* entry = c->Methods().Find(method);
    if (!entry || !entry->Accepts(arg)) continue;
    entry->call(*c, arg);
    ++calls;
  }
  return calls;
}

void GameObject::ReportMissingReceiver(std::string_view method, SendMessageOptions options, int calls) {
  if (calls == 0 && options == SendMessageOptions::RequireReceiver)
    Debug::LogError(fmt::format("SendMessage {} has no receiver!", method));
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg,
                             SendMessageOptions options) const {
  ReportMissingReceiver(method, options, SendTo(method, arg));
}

void GameObject::SendMessageUpwards(std::string_view method, const MessageArg& arg,
                                    SendMessageOptions options) const {
  int calls = 0;
  // The parent is read after the object's receivers have run, so one that moves the object changes
  // the rest of the way up.
  for (Ref<Transform> t(transform_); t; t = t->parent()) calls += t->gameObject().SendTo(method, arg);
  ReportMissingReceiver(method, options, calls);
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg,
                                  SendMessageOptions options) const {
  // Targets are gathered before the first call, so receivers may change the hierarchy without
  // disturbing the walk.
  std::vector<Ref<GameObject>> targets;
  detail::VisitDepthFirst(*this, false, [&](const GameObject& o) {
    targets.emplace_back(const_cast<GameObject*>(&o));
    return false;
  });
  int calls = 0;
  for (const auto& t : targets)
    if (t) calls += t->SendTo(method, arg);
  ReportMissingReceiver(method, options, calls);
}

namespace {

// Objects waiting for their end-of-frame destroy still answer finds.
bool IsFindable(const GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

Ref<GameObject> GameObject::Find(std::string_view name) {
  auto* world = detail::TryCurrentWorld();
  if (!world) return {};
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    std::string_view head = name.substr(0, slash);
    std::string_view rest = name.substr(slash + 1);
    if (head.empty()) return Find(rest);  // "/Root/Child" names a root
    for (GameObject* o : world->GameObjects()) {
      // Only roots match the head. "A/B/C" splits into "A" and "B/C"; if one root named "A" lacks
      // an active "B/C", the search goes on to the next root of that name.
      if (!IsFindable(o) || o->transform().parentPtr() || o->name != head) continue;
      if (auto t = o->transform().Find(rest); t && IsFindable(&t->gameObject()))
        return Ref<GameObject>(t->gameObject());
    }
    return {};
  }
  for (GameObject* o : world->GameObjects())
    if (IsFindable(o) && o->name == name) return Ref<GameObject>(o);
  return {};
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
  auto* world = detail::TryCurrentWorld();
  if (!world) return {};
  for (GameObject* o : world->GameObjects())
    if (IsFindable(o) && o->tag == tag) return Ref<GameObject>(o);
  return {};
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<Ref<GameObject>> out;
  if (auto* world = detail::TryCurrentWorld())
    for (GameObject* o : world->GameObjects())
      if (IsFindable(o) && o->tag == tag) out.emplace_back(o);
  return out;
}

}  // namespace engine
