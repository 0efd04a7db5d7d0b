#pragma once
// SingletonBehaviour<T>: a component base whose one instance of T is found or created on demand.
//
//   class GuiScaler : public SingletonBehaviour<GuiScaler> { ... };
//   GuiScaler& scaler = GuiScaler::Instance();  // never none
//
// The first T to awake (or the first one found) is the instance. A second T is neither destroyed
// nor made current, and nothing here keeps an instance across scene loads: after a load the
// stored instance reads as none and the next lookup finds or creates a new one.

#include <string>
#include <string_view>

#include "platform/object/build_scope.h"
#include "platform/object/game_object.h"

namespace input {

// The name of an object created by Instance(): this text followed by T's type name.
inline constexpr std::string_view SingletonObjectNamePrefix = "Singleton_";

template <class T>
class SingletonBehaviour : public engine::Script {
 public:
  // The stored instance of T; none until one awakes or is looked up (a destroyed one reads none).
  [[nodiscard]] static engine::Ref<T> instance() noexcept {
    return engine::Ref<T>(static_cast<T*>(stored_.Get()));
  }
  static void set_instance(T* value) noexcept { stored_ = engine::Ref<engine::Script>(value); }

  // The stored instance; else the first T on an active object, stored; else a new object named
  // SingletonObjectNamePrefix + T's type name holding a new T, stored, whose OnInstanceCreated
  // then runs once. Searches the scene only while no live instance is stored.
  [[nodiscard]] static T& Instance();

  // Stores this object as the instance when none is stored; otherwise does nothing.
  void Awake() override {
    if (!stored_) set_instance(static_cast<T*>(this));
  }

 protected:
  // Runs on an instance that Instance() created, never on one found in the scene.
  virtual void OnInstanceCreated() {}

 private:
  // Held as the base type: T is still incomplete where this class is instantiated.
  static inline engine::Ref<engine::Script> stored_;
};

template <class T>
T& SingletonBehaviour<T>::Instance() {
  if (engine::Script* stored = stored_.Get()) return static_cast<T&>(*stored);
  if (T* found = engine::Object::FindObjectOfType<T>().Get()) {
    set_instance(found);
    return *found;
  }

  // Built as one unit so that T's Awake already sees the object's final name.
  T* created = nullptr;
  {
    engine::BuildScope scope;
    engine::GameObject& object = engine::GameObject::Create(std::string(SingletonObjectNamePrefix));
    created = &object.AddComponent<T>();
    object.name += created->TypeName();
  }

  set_instance(created);
  static_cast<SingletonBehaviour&>(*created).OnInstanceCreated();
  return *created;
}

}  // namespace input
