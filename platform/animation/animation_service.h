#pragma once
// The animation service: once per frame, after Update and the timed invocations and before
// LateUpdate (the AfterUpdate phase, service name "animation"), it advances every Animator and
// legacy Animation that is enabled on an active object, in the order they were enabled.

namespace engine {

class Engine;
class Animator;
class Animation;

// Hooks the service into the engine's frame; a second call is harmless.
void InstallAnimation(Engine& engine);
// Forgets every registered component (the components themselves are untouched).
void ResetAnimationForTests();

namespace detail {
// Components keep the registry themselves, from OnEnable and OnDisable.
void RegisterAnimator(Animator& animator);
void UnregisterAnimator(Animator& animator);
void RegisterAnimation(Animation& animation);
void UnregisterAnimation(Animation& animation);
}  // namespace detail

}  // namespace engine
