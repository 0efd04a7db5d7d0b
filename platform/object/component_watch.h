#pragma once
// A watcher of the components a run uses: told of each component as it is attached to an object
// and of each script as it gets Start. For tests that ask which component classes a run reached;
// with none installed (the default) each of those moments costs one pointer test.
//
//   struct Seen : engine::ComponentWatch {
//     void Attached(const engine::Component& c) override { names.emplace(c.TypeName()); }
//   } seen;  // installed while it lives

namespace engine {

class Component;
class Script;

class ComponentWatch {
 public:
  // Installs this watcher in place of the one before it, which comes back when this one goes.
  ComponentWatch() noexcept;
  virtual ~ComponentWatch();
  ComponentWatch(const ComponentWatch&) = delete;
  ComponentWatch& operator=(const ComponentWatch&) = delete;

  // `component` has just been attached to its object (not yet awoken).
  virtual void Attached(const Component& /*component*/) {}
  // `script` is about to get Start.
  virtual void Started(const Script& /*script*/) {}

 private:
  ComponentWatch* previous_;
};

namespace detail {
// The installed watcher, or null.
inline constinit ComponentWatch* componentWatch = nullptr;
}  // namespace detail

}  // namespace engine
