#pragma once
// BuildScope: the objects created while it lives wake together (Awake, then OnEnable) when it
// ends, as a scene's objects do. It ends the build also when the code inside throws, so a failed
// build never leaves the world waiting for an end that does not come.
//
//   {
//     BuildScope scope;
//     GameObject& o = GameObject::Create("Thing");
//     o.AddComponent<Mover>();  // no Awake yet
//   }                           // Awake and OnEnable here

#include "platform/object/world.h"

namespace engine {

class BuildScope {
 public:
  BuildScope() : BuildScope(detail::CurrentWorld()) {}
  explicit BuildScope(detail::World& world) : world_(world) { world_.BeginBuild(); }
  ~BuildScope() { world_.EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  detail::World& world_;
};

}  // namespace engine
