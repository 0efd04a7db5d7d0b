#pragma once
// The Animator: named states with clip lengths, per layer, and named parameters, headless.
//
// The scene defines the animator once: its states (name, clip length in seconds, looping or not,
// layer index) and its parameters (name, type, default value), or gives it an AnimatorController
// (animator_controller.h) whose transitions then move layer 0 as the parameters say. Scripts also
// change states with Play and CrossFade and read parameters back, and so do tests.
//
// Decisions (the frame-by-frame behaviour scripts rely on):
// - The first state added on a layer is its default and is current from the start, at time 0;
//   SetDefaultState makes another one current instead.
// - Play and CrossFade make the target current at once. A different state starts at normalized
//   time 0 (or at the offset given); the state that is already current keeps running unless an
//   explicit normalized time is given, so a cross-fade repeated every frame does not hold the
//   state at its first frame. The transition duration is only recorded (lastTransition).
// - Time in state advances once per frame, after Update, by Time::deltaTime() * speed, while the
//   animator is enabled on an active object; it never goes below 0. normalizedTime = time in state /
//   clip length and keeps growing past 1 for every state (the integer part counts the plays), so
//   "played twice" reads as >= 2.0; `loop` only reports how the clip was set up.
// - A disabled or inactive animator keeps its states and parameter values.
// - A parameter, state or layer the animator lacks, or a parameter of another type, gives one
//   warning line per (animator, name) and no effect; getters then return 0 / false.
// - Triggers stay set until ResetTrigger or until a controller's transition that tests them fires;
//   IsTriggerSet reads them.
// - A state's clip keys (animation_clip.h) act as its time passes them, in every layer; entering
//   a state acts on the keys up to its start time; a default state's keys at 0 act in its first
//   advance.
// - Root motion: a state may carry a root velocity (units per second, the object's local space);
//   after each advance deltaPosition() holds the frame's displacement in world space (velocity,
//   scaled by the state's scale parameter if it has one, rotated by the object's rotation, times
//   the advanced time), then every enabled script on the object gets OnAnimatorMove. The
//   animator never moves the transform itself.
// - Rest (animator_rest.cpp): an animator whose advance could do nothing but move its clocks and
//   its root motion (no key ahead, no transition under way or able to fire, no script told of the
//   move) rests: its advance moves only those, exactly as a full one would, until a parameter is
//   set, a state is entered, states, parameters or a controller are added, it is enabled, its
//   object's components change, a key falls due or the first exit time ahead is reached.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/object/component.h"
#include "platform/render/asset_ref.h"
#include "platform/runtime/kept.h"

namespace engine {

class AnimatorController;
namespace detail {
struct ControllerRun;
}  // namespace detail

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

[[nodiscard]] std::string_view AnimatorParameterTypeName(AnimatorParameterType type) noexcept;

// One parameter and its current value (bool and trigger use boolValue).
struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float floatValue = 0;
  int intValue = 0;
  bool boolValue = false;
  float dampVelocity = 0;  // of the damped SetFloat, units per second
};

// What GetCurrentAnimatorStateInfo reports for a layer. The zero value names no state.
struct AnimatorStateInfo {
  int shortNameHash = 0;     // Animator::StringToHash of the state name
  float normalizedTime = 0;  // time in state / length; grows past 1
  float length = 0;          // clip length in seconds (> 0 for every real state)
  bool loop = false;

  // True when the state is the one named `name`.
  [[nodiscard]] bool IsName(std::string_view name) const noexcept;
};

// The last Play or CrossFade that took effect on a layer (for tests).
struct AnimatorTransition {
  std::string stateName;
  float duration = 0;  // seconds; 0 for Play
  bool crossFade = false;
  int frame = 0;  // Time::frameCount() of the call
};

class Animator final : public Behaviour {
 public:
  ENGINE_COMPONENT(Animator)
  Animator();
  ~Animator() override;

  // Play/CrossFade layer meaning "the layer that holds the state".
  static constexpr int kAnyLayer = -1;
  // Play/CrossFade time meaning "start a new state at 0, keep the current one running".
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  // A stable 32-bit id of a name (CRC-32 of its bytes), for the by-id overloads.
  [[nodiscard]] static int StringToHash(std::string_view name) noexcept;

  // Scene set-up. Duplicates (same state name on a layer, same parameter name) are a warning and
  // keep the first; a non-positive or non-finite length is a warning and becomes 1 s.
  void AddState(std::string name, float lengthSeconds, bool loop, int layer = 0);
  // A state that plays `clip` (its length, looping and keys); a clip that is none is a warning.
  void AddState(std::string name, const AssetRef<AnimationClip>& clip, int layer = 0);
  // Adds the controller's parameters (those the animator lacks) and its states to layer 0, makes
  // its default state current and runs its transitions from now on. A second controller is a
  // warning and is ignored.
  void SetController(const AssetRef<AnimatorController>& controller);
  // The int default is truncated from defaultValue; bools and triggers are set when it is non-zero.
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
  // Makes the state current at time 0 on its layer.
  void SetDefaultState(std::string_view name, int layer = kAnyLayer);
  // Root velocity of a state, units per second in the object's local space (see the header).
  void SetRootVelocity(std::string_view stateName, const Vector3& localUnitsPerSecond, int layer = kAnyLayer);
  // Scales a state's root velocity by a float parameter's current value, as a clip blended by a
  // speed parameter moves faster or slower (animator_root_motion.cpp).
  void SetRootVelocityScale(std::string_view stateName, std::string_view floatParameter,
                            int layer = kAnyLayer);

  // Parameters by name or by StringToHash id.
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  // Moves the float toward `value` as a critically damped spring reaching it in about dampTime
  // seconds, stepped by deltaTime (Mathf::SmoothDamp); dampTime <= 0 sets it at once.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  [[nodiscard]] float GetFloat(int id) const;
  void SetInt(std::string_view name, int value);
  void SetInt(int id, int value);
  [[nodiscard]] int GetInt(std::string_view name) const;
  [[nodiscard]] int GetInt(int id) const;
  void SetInteger(std::string_view name, int value) { SetInt(name, value); }
  void SetInteger(int id, int value) { SetInt(id, value); }
  [[nodiscard]] int GetInteger(std::string_view name) const { return GetInt(name); }
  [[nodiscard]] int GetInteger(int id) const { return GetInt(id); }
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  [[nodiscard]] bool GetBool(int id) const;
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
  [[nodiscard]] bool IsTriggerSet(int id) const;

  // States. An unknown state or layer: one warning, nothing changes.
  void Play(std::string_view stateName, int layer = kAnyLayer, float normalizedTime = kKeepTime);
  void Play(int stateNameHash, int layer = kAnyLayer, float normalizedTime = kKeepTime);
  void CrossFade(std::string_view stateName, float transitionDuration, int layer = kAnyLayer,
                 float normalizedTimeOffset = kKeepTime);
  void CrossFade(int stateNameHash, float transitionDuration, int layer = kAnyLayer,
                 float normalizedTimeOffset = kKeepTime);
  // The current state of a layer; an unknown layer warns once and gives the zero info.
  [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  [[nodiscard]] int layerCount() const noexcept { return static_cast<int>(layers_.size()); }

  // Playback speed: multiplies the time step (negative values hold the time at 0 at the least).
  float speed = 1;
  // Root motion on or off, as scripts switch it; headless it changes nothing by itself.
  bool applyRootMotion = false;
  // The world-space root displacement of the last advance (zero without a root velocity).
  [[nodiscard]] Vector3 deltaPosition() const noexcept { return deltaPosition_; }

  // For tests: names and lookups.
  [[nodiscard]] std::string currentStateName(int layer = 0) const;
  [[nodiscard]] float currentStateTime(int layer = 0) const;  // seconds in the current state
  [[nodiscard]] const AnimatorTransition& lastTransition(int layer = 0) const;
  // Whether a controller's transition is blending toward another state on the layer.
  [[nodiscard]] bool IsInTransition(int layer = 0) const;
  [[nodiscard]] bool HasState(std::string_view name, int layer = kAnyLayer) const;
  [[nodiscard]] bool HasParameter(std::string_view name) const;
  [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const noexcept { return parameters_; }
  // Whether the next advance may rest (see Rest): nothing changed since one that could.
  [[nodiscard]] bool resting() const noexcept { return rest_.Holds(changes_.value()); }

  // Engine side: the animation service advances every running animator once per frame. Most
  // animators of a scene hold only parameters: resting with no state and the same components,
  // their advance would change nothing, and is not made (checked here, before any call).
  void Advance(float deltaTime) {
    if (!(layers_.empty() && resting() && scriptsVersion_ == detail::HierarchyVersion()))
      AdvanceFrame(deltaTime);
  }
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct State {
    std::string name;
    int nameHash = 0;
    float length = 1;
    bool loop = false;
    int layer = 0;
    Vector3 rootVelocity;
    AssetRef<AnimationClip> clip;  // none: a state without keys
    int rootScaleParameter = -1;   // index into parameters_, or none
  };
  struct Layer {
    int current = -1;  // index into states_
    double time = 0;   // seconds in the current state
    AnimatorTransition last;
    bool keysStarted = false;  // whether the current state's keys at time 0 have acted
  };

  // Index of the parameter with that name (or id) and type; otherwise warns once and gives -1.
  [[nodiscard]] int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  [[nodiscard]] int ParameterIndex(int id, AnimatorParameterType type) const;
  [[nodiscard]] int CheckedParameter(int index, std::string_view label, AnimatorParameterType type) const;
  [[nodiscard]] int FindState(int nameHash, int layer) const;
  int ResolveState(int nameHash, std::string_view label, int layer) const;  // warns when missing
  void Enter(int stateIndex, float normalizedTime, float duration, bool crossFade);
  void AddStateEntry(State state);
  // Acts on the clip's keys in (from, to] seconds; from < 0 includes the keys at 0. Takes its
  // own hold of the clip before any key acts: the keys may run scripts that add states.
  void ApplyKeys(const AssetRef<AnimationClip>& clip, double from, double to);
  // Sets one field of the parameter at `index` (none: nothing), as every setter does.
  template <class Value>
  void SetAt(int index, Value AnimatorParameter::*field, Value value);
  void SetFloatAt(int index, float value);
  void DampFloatAt(int index, float value, float dampTime, float deltaTime);
  void WarnOnce(const std::string& key, std::string_view message) const;
  // The state's root velocity this frame, scaled by its parameter when it has one.
  [[nodiscard]] Vector3 RootVelocity(const State& state) const;
  void AdvanceFrame(float deltaTime);
  // The parts of Advance: the layers' time, keys, controller and root motion; the object's
  // scripts listed again; OnAnimatorMove told to them.
  // AdvanceLayers tells whether the controller rests (no transition under way, none fired).
  bool AdvanceLayers(double step);
  void MoveRoot(double step);
  void ListScripts();
  void TellScripts();
  // The resting advance: moves the clocks and the root motion when nothing else can happen this
  // step, and tells whether it did.
  bool AdvanceResting(double step);
  // Whether a key of layer `l`'s state may act as its time moves on from now.
  [[nodiscard]] bool KeysAhead(const Layer& l) const;
  // Moved on wherever what an advance reads beyond its clocks changes (see Rest).
  void Changed() noexcept { changes_.Changed(); }

  std::vector<State> states_;
  std::vector<Layer> layers_;
  std::vector<AnimatorParameter> parameters_;
  Vector3 deltaPosition_;
  // The object's scripts whose classes override OnAnimatorMove, told of the root motion, as of a
  // hierarchy version (0: not listed yet; versions start at 1).
  std::uint64_t scriptsVersion_ = 0;
  std::vector<Ref<Script>> scripts_;
  // The last root motion turned into world space, kept with the bits of the rotation and the
  // move it was turned from: an object that walks straight turns the same move each frame.
  Kept<Vector3, Bits<7>> keptTurn_;
  // The last root motion, kept with what it was made from beyond the state: the changes stamp (the
  // state, its root velocity and scale parameter), the step's bits and the placement stamp (the
  // rotation), so that a resting animator on an object keeping still makes no move again.
  struct MoveKey {
    std::uint64_t changes = 0;
    std::uint64_t step = 0;
    std::uint64_t placement = 0;
    friend bool operator==(const MoveKey&, const MoveKey&) = default;
  };
  Kept<Vector3, MoveKey> moved_;
  // Rest: made after an advance in which nothing but the clocks could change, kept with the
  // changes stamp of then; it holds the normalized time of layer 0 at which the first exit time
  // ahead is reached (infinity: none). A stamp moved on since means: advance in full.
  static constexpr double kNoExitTime = std::numeric_limits<double>::infinity();
  VersionStamp changes_;
  Kept<double, std::uint64_t> rest_;
  mutable std::unordered_set<std::string> warned_;

  friend struct detail::ControllerRun;
  std::unique_ptr<detail::ControllerRun> run_;  // the controller of layer 0, when one is set
};

}  // namespace engine
