#pragma once
// The audio service: at the start of every frame (the FrameStart phase, service name "audio")
// it advances the play position of every AudioSource that is enabled on an active object by the
// frame's unscaled time, unless AudioListener::pause() is set. A sound played during frame N has
// thus played the frame time of N + 1 when frame N + 1's scripts run.

namespace engine {

class Engine;
class AudioSource;

// Hooks the service into the engine's frame; a second call is harmless.
void InstallAudio(Engine& engine);
// Clears the play log, the listener's switches, the source registry and the clip library (every
// Ref to a clip becomes none).
void ResetAudioForTests();

namespace detail {
// Sources keep the registry themselves, from OnEnable and OnDisable.
void RegisterAudioSource(AudioSource& source);
void UnregisterAudioSource(AudioSource& source);
}  // namespace detail

}  // namespace engine
