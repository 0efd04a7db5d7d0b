#include "platform/animation/animation_service.h"

#include <algorithm>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"

namespace engine {
namespace {

// Handles, not pointers: an entry whose component is gone reads as none and is skipped.
std::vector<Ref<Animator>>& Animators() {
  static std::vector<Ref<Animator>> list;
  return list;
}

std::vector<Ref<Animation>>& Animations() {
  static std::vector<Ref<Animation>> list;
  return list;
}

template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
  const auto h = item.handle();
  if (std::none_of(list.begin(), list.end(), [h](const Ref<T>& r) { return r.handle() == h; }))
    list.emplace_back(item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
  const auto h = item.handle();
  std::erase_if(list, [h](const Ref<T>& r) { return r.handle() == h || !r; });
}

// Advances a snapshot, so components enabled or disabled by scripts during the pass
// (OnAnimatorMove) take effect from the next frame. The snapshot reuses one buffer per kind.
template <class T>
void AdvanceAll(const std::vector<Ref<T>>& list, float dt) {
  static std::vector<Ref<T>> spare;
  std::vector<Ref<T>> snapshot = std::move(spare);
  snapshot.assign(list.begin(), list.end());
  for (const Ref<T>& r : snapshot)
    if (T* item = r.Get(); item && item->isActiveAndEnabled()) item->Advance(dt);
  snapshot.clear();
  spare = std::move(snapshot);
}

void Tick() {
  const float dt = Time::deltaTime();
  AdvanceAll(Animators(), dt);
  AdvanceAll(Animations(), dt);
}

}  // namespace

void InstallAnimation(Engine& engine) { engine.AddService(ServicePhase::AfterUpdate, "animation", Tick); }

void ResetAnimationForTests() {
  Animators().clear();
  Animations().clear();
}

namespace detail {
void RegisterAnimator(Animator& animator) { Add(Animators(), animator); }
void UnregisterAnimator(Animator& animator) { Remove(Animators(), animator); }
void RegisterAnimation(Animation& animation) { Add(Animations(), animation); }
void UnregisterAnimation(Animation& animation) { Remove(Animations(), animation); }
}  // namespace detail

}  // namespace engine
