// The static object operations: destroy, survive scene loads, instantiate.
#include <fmt/format.h>

#include "platform/object/build_scope.h"
#include "platform/object/game_object.h"
#include "platform/object/prefab.h"
#include "platform/runtime/log.h"

namespace engine {

// The world is fetched only for a live object, so a none Ref returns without needing one.
void Object::Destroy(const Ref<Object>& object, float delaySeconds) {
  if (Object* o = object.Get()) detail::CurrentWorld().Destroy(*o, delaySeconds);
}

void Object::DestroyImmediate(const Ref<Object>& object) {
  if (Object* o = object.Get()) detail::CurrentWorld().DestroyImmediate(*o);
}

void Object::DontDestroyOnLoad(const Ref<Object>& object) {
  Object* o = object.Get();
  if (!o) return;
  GameObject* go = dynamic_cast<GameObject*>(o);
  // A component stands for its game object; an Object that is neither leaves `go` null and is
  // ignored.
  if (!go)
    if (auto* c = dynamic_cast<Component*>(o)) go = &c->gameObject();
  if (!go) return;
  // A child is replaced by its root, so its ancestors and siblings survive the load too.
  if (go->transform().parentPtr()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: keeping the whole tree of " + go->name);
    go = &go->transform().root().gameObject();
  }
  detail::CurrentWorld().DontDestroyOnLoad(*go);
}

namespace {

// Shared path of the Instantiate overloads, which differ only in `place`. Naming and placement
// both happen while the BuildScope is open, so they are complete before it closes.
template <class Place>
Ref<GameObject> Build(const Prefab& prefab, Place&& place) {
  if (!prefab) throw ArgumentNullError("the prefab to instantiate is missing");
  // Declared outside the block so it outlives the scope. Being a Ref, it reads as none if the
  // object is destroyed while the scope closes, where a plain reference would dangle.
  Ref<GameObject> root;
  {
    BuildScope scope;
    GameObject& built = prefab.build();
    built.name = fmt::format("{}{}", prefab.name, kCloneSuffix);
    place(built);
    root = Ref<GameObject>(built);
  }
  return root;
}

}  // namespace

Ref<GameObject> Object::Instantiate(const Prefab& prefab) {
  return Build(prefab, [](GameObject&) {});
}

Ref<GameObject> Object::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
  return Build(prefab, [&](GameObject& o) {
    // The pose is set before parenting, because SetParent with true preserves the world placement
    // it finds.
    o.transform().set_position(position);
    o.transform().set_rotation(rotation);
    if (parent) o.transform().SetParent(parent, true);
  });
}

Ref<GameObject> Object::Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  return Build(prefab, [&](GameObject& o) {
    // Without a parent the flag has no effect and the prefab's own placement stands.
    if (parent) o.transform().SetParent(parent, worldPositionStays);
  });
}

}  // namespace engine
