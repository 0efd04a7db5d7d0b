/*
 * Keeps a clock per layer for named states, stores typed parameters and carries both through the
 * frame's advance. Set-up calls fill states_, layers_ and parameters_, which refer to each other
 * by index, with -1 for none. Play and CrossFade look a state up and meet in Enter; parameter
 * setters look up an index and do nothing when it is negative. AdvanceFrame moves the clocks, acts
 * on clip keys, steps the controller, makes the root motion and tells the scripts. Code that
 * changes what an advance reads must call Changed, or a resting animator would go on skipping the
 * full advance.
 */
#include "platform/animation/animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/animation/animation_service.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/controller_run.h"
#include "platform/loop/guard.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

std::string HashLabel(int id) { return fmt::format("#{}", id); }

const AnimatorTransition& NoTransition() {
  static const AnimatorTransition none{};
  return none;
}

}  // namespace

std::string_view AnimatorParameterTypeName(AnimatorParameterType type) noexcept {
  switch (type) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "Unknown";
}

// The zero info has length 0 and names no state; without the length test its hash of 0 would match
// a name that hashes to 0.
bool AnimatorStateInfo::IsName(std::string_view name) const noexcept {
  return length > 0 && shortNameHash == Animator::StringToHash(name);
}

// Each byte is folded into the low bits, then eight shift steps follow; 0u - (crc & 1u) is all
// ones when the low bit is set, so the polynomial is applied without a branch. The name 123456789
// gives 0xCBF43926, returned as the int -873187034.
int Animator::StringToHash(std::string_view name) noexcept {
  // CRC-32 (IEEE 802.3, reflected polynomial 0xEDB88320).
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : name) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return static_cast<int>(~crc);
}

// Constructor and destructor are defined here, where ControllerRun is a complete type; the header
// only declares it, and destroying run_ needs its definition.
Animator::Animator() = default;
Animator::~Animator() = default;

// ---------------------------------------------------------------------------------------------
// Scene set-up

void Animator::AddStateEntry(State state) {
  if (state.layer < 0) {
    Debug::LogWarning(fmt::format("Animator on '{}': state '{}' needs a layer index >= 0, not {}",
                                  this->name(), state.name, state.layer));
    return;
  }
  state.nameHash = StringToHash(state.name);
  if (state.layer < layerCount() && FindState(state.nameHash, state.layer) >= 0) {
    Debug::LogWarning(fmt::format("Animator on '{}': state '{}' already exists on layer {}", this->name(),
                                  state.name, state.layer));
    return;
  }
  // Written as a negated comparison so that NaN is caught too. GetCurrentAnimatorStateInfo divides
  // by the length, so it must be positive and finite.
  if (!(state.length > 0) || !std::isfinite(state.length)) {
    Debug::LogWarning(fmt::format("Animator on '{}': state '{}' has length {}; using 1 s", this->name(),
                                  state.name, state.length));
    state.length = 1;
  }
  Changed();
  const int layer = state.layer;
  // Layers appear on demand: a first state on layer 2 also creates layers 0 and 1, whose current
  // stays -1 and which the advance skips.
  if (layer >= layerCount()) layers_.resize(static_cast<std::size_t>(layer) + 1);
  states_.push_back(std::move(state));
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (l.current < 0) {
    l.current = static_cast<int>(states_.size()) - 1;
    l.time = 0;
  }
}

void Animator::AddState(std::string name, float lengthSeconds, bool loop, int layer) {
  State state;
  state.name = std::move(name);
  state.length = lengthSeconds;
  state.loop = loop;
  state.layer = layer;
  AddStateEntry(std::move(state));
}

void Animator::AddState(std::string name, const AssetRef<AnimationClip>& clip, int layer) {
  if (!clip) {
    Debug::LogWarning(fmt::format("Animator on '{}': state '{}' has no clip; using 1 s", this->name(), name));
    return AddState(std::move(name), 1.0f, false, layer);
  }
  State state;
  state.name = std::move(name);
  state.length = clip->length();
  state.loop = clip->loop();
  state.layer = layer;
  state.clip = clip;
  AddStateEntry(std::move(state));
}

void Animator::SetController(const AssetRef<AnimatorController>& controller) {
  if (run_) {
    WarnOnce("controller", "already runs a controller; the second one is ignored");
    return;
  }
  if (!controller) {
    WarnOnce("controller", "the controller to run is missing");
    return;
  }
  Changed();
  run_ = std::make_unique<detail::ControllerRun>(*this, controller);
}

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  if (HasParameter(name)) {
    Debug::LogWarning(fmt::format("Animator on '{}': parameter '{}' already exists", this->name(), name));
    return;
  }
  AnimatorParameter p;
  p.nameHash = StringToHash(name);
  p.name = std::move(name);
  p.type = type;
  switch (type) {
    case AnimatorParameterType::Float: p.floatValue = defaultValue; break;
    case AnimatorParameterType::Int: p.intValue = static_cast<int>(defaultValue); break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: p.boolValue = defaultValue != 0; break;
  }
  parameters_.push_back(std::move(p));
  Changed();
}

void Animator::SetDefaultState(std::string_view name, int layer) {
  const int i = ResolveState(StringToHash(name), name, layer);
  if (i < 0) return;
  Layer& l = layers_[static_cast<std::size_t>(states_[static_cast<std::size_t>(i)].layer)];
  l.current = i;
  l.time = 0;
  // Unlike Enter, this records no transition and acts on no keys at once; clearing the flag leaves
  // the keys at 0 to the next advance.
  l.keysStarted = false;
  Changed();
}

void Animator::SetRootVelocity(std::string_view stateName, const Vector3& localUnitsPerSecond, int layer) {
  const int i = ResolveState(StringToHash(stateName), stateName, layer);
  if (i < 0) return;
  states_[static_cast<std::size_t>(i)].rootVelocity = localUnitsPerSecond;
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Parameters

void Animator::WarnOnce(const std::string& key, std::string_view message) const {
  // Const because the getters warn too, which is why warned_ is mutable. insert tells whether the
  // key is new, so a repeated key logs nothing. The prefixes callers put in front (parameter,
  // type, layer, state, key) keep a parameter and a state of the same name apart.
  if (warned_.insert(key).second) Debug::LogWarning(fmt::format("Animator on '{}': {}", name(), message));
}

int Animator::CheckedParameter(int index, std::string_view label, AnimatorParameterType type) const {
  if (index < 0) {
    WarnOnce(fmt::format("parameter:{}", label), fmt::format("parameter '{}' does not exist", label));
    return -1;
  }
  const AnimatorParameter& p = parameters_[static_cast<std::size_t>(index)];
  if (p.type != type) {
    WarnOnce(fmt::format("type:{}", label),
             fmt::format("parameter '{}' is a {}, not a {}", label, AnimatorParameterTypeName(p.type),
                         AnimatorParameterTypeName(type)));
    return -1;
  }
  return index;
}

// Scripts read parameters every frame: a parameter of the asked type is given back here, and only
// a missing one or one of another type goes on to the warning.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name)
      return parameters_[i].type == type ? static_cast<int>(i)
                                         : CheckedParameter(static_cast<int>(i), name, type);
  return CheckedParameter(-1, name, type);
}

// Matches on the stored hash; if two names share one, the first added wins. A type mismatch is
// reported under the parameter's name instead of the id, so calls by name and by id share one
// warning.
int Animator::ParameterIndex(int id, AnimatorParameterType type) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].nameHash == id)
      return parameters_[i].type == type ? static_cast<int>(i)
                                         : CheckedParameter(static_cast<int>(i), parameters_[i].name, type);
  return CheckedParameter(-1, HashLabel(id), type);
}

bool Animator::HasParameter(std::string_view name) const {
  return std::any_of(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.name == name; });
}

// The member pointer picks the value field to write; the index comes from ParameterIndex, which
// has already matched the type. Setting an equal value still counts as a change and ends a rest.
template <class Value>
void Animator::SetAt(int index, Value AnimatorParameter::*field, Value value) {
  if (index < 0) return;
  parameters_[static_cast<std::size_t>(index)].*field = value;
  Changed();
}

void Animator::SetFloatAt(int index, float value) {
  if (index < 0) return;
  AnimatorParameter& p = parameters_[static_cast<std::size_t>(index)];
  p.floatValue = value;
  // An outright set ends any damping: a velocity left over would carry into the next damped call.
  p.dampVelocity = 0;
  Changed();
}

void Animator::DampFloatAt(int index, float value, float dampTime, float deltaTime) {
  if (index < 0) return;
  if (!(dampTime > 0)) return SetFloatAt(index, value);
  AnimatorParameter& p = parameters_[static_cast<std::size_t>(index)];
  // Each call makes one step of deltaTime, with no speed limit (infinity); the velocity lives in
  // the parameter so that the next call carries on from it.
  p.floatValue = Mathf::SmoothDamp(p.floatValue, value, p.dampVelocity, dampTime,
                                   std::numeric_limits<float>::infinity(), deltaTime);
  Changed();
}

void Animator::SetFloat(std::string_view name, float value) {
  SetFloatAt(ParameterIndex(name, AnimatorParameterType::Float), value);
}
void Animator::SetFloat(int id, float value) {
  SetFloatAt(ParameterIndex(id, AnimatorParameterType::Float), value);
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  DampFloatAt(ParameterIndex(name, AnimatorParameterType::Float), value, dampTime, deltaTime);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  DampFloatAt(ParameterIndex(id, AnimatorParameterType::Float), value, dampTime, deltaTime);
}
float Animator::GetFloat(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Float);
  return i < 0 ? 0.0f : parameters_[static_cast<std::size_t>(i)].floatValue;
}
float Animator::GetFloat(int id) const {
  const int i = ParameterIndex(id, AnimatorParameterType::Float);
  return i < 0 ? 0.0f : parameters_[static_cast<std::size_t>(i)].floatValue;
}

void Animator::SetInt(std::string_view name, int value) {
  SetAt(ParameterIndex(name, AnimatorParameterType::Int), &AnimatorParameter::intValue, value);
}
void Animator::SetInt(int id, int value) {
  SetAt(ParameterIndex(id, AnimatorParameterType::Int), &AnimatorParameter::intValue, value);
}
int Animator::GetInt(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Int);
  return i < 0 ? 0 : parameters_[static_cast<std::size_t>(i)].intValue;
}
int Animator::GetInt(int id) const {
  const int i = ParameterIndex(id, AnimatorParameterType::Int);
  return i < 0 ? 0 : parameters_[static_cast<std::size_t>(i)].intValue;
}

void Animator::SetBool(std::string_view name, bool value) {
  SetAt(ParameterIndex(name, AnimatorParameterType::Bool), &AnimatorParameter::boolValue, value);
}
void Animator::SetBool(int id, bool value) {
  SetAt(ParameterIndex(id, AnimatorParameterType::Bool), &AnimatorParameter::boolValue, value);
}
bool Animator::GetBool(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Bool);
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].boolValue;
}
bool Animator::GetBool(int id) const {
  const int i = ParameterIndex(id, AnimatorParameterType::Bool);
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].boolValue;
}

// A trigger shares boolValue with bools, but the type asked for must match exactly, so SetBool on
// a trigger warns and changes nothing.
void Animator::SetTrigger(std::string_view name) {
  SetAt(ParameterIndex(name, AnimatorParameterType::Trigger), &AnimatorParameter::boolValue, true);
}
void Animator::SetTrigger(int id) {
  SetAt(ParameterIndex(id, AnimatorParameterType::Trigger), &AnimatorParameter::boolValue, true);
}
void Animator::ResetTrigger(std::string_view name) {
  SetAt(ParameterIndex(name, AnimatorParameterType::Trigger), &AnimatorParameter::boolValue, false);
}
void Animator::ResetTrigger(int id) {
  SetAt(ParameterIndex(id, AnimatorParameterType::Trigger), &AnimatorParameter::boolValue, false);
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = ParameterIndex(name, AnimatorParameterType::Trigger);
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].boolValue;
}
bool Animator::IsTriggerSet(int id) const {
  const int i = ParameterIndex(id, AnimatorParameterType::Trigger);
  return i >= 0 && parameters_[static_cast<std::size_t>(i)].boolValue;
}

// ---------------------------------------------------------------------------------------------
// States

int Animator::FindState(int nameHash, int layer) const {
  // The scan follows the order in which states were added, so with kAnyLayer a name present on
  // several layers means the one added first.
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].nameHash == nameHash && (layer == kAnyLayer || states_[i].layer == layer))
      return static_cast<int>(i);
  return -1;
}

int Animator::ResolveState(int nameHash, std::string_view label, int layer) const {
  if (layer != kAnyLayer && (layer < 0 || layer >= layerCount())) {
    WarnOnce(fmt::format("layer:{}", layer), fmt::format("layer {} does not exist", layer));
    return -1;
  }
  const int i = FindState(nameHash, layer);
  if (i < 0) {
    const std::string where = layer == kAnyLayer ? std::string() : fmt::format(" on layer {}", layer);
    WarnOnce(fmt::format("state:{}", label), fmt::format("state '{}' does not exist{}", label, where));
  }
  return i;
}

bool Animator::HasState(std::string_view name, int layer) const {
  return FindState(StringToHash(name), layer) >= 0;
}

// Common end of Play and CrossFade. The transition is recorded even when the state is kept
// running, but then its clock and keys are left alone. Asking for the current state with an
// explicit time, even 0, restarts it at that time.
void Animator::Enter(int stateIndex, float normalizedTime, float duration, bool crossFade) {
  if (stateIndex < 0) return;
  const State& s = states_[static_cast<std::size_t>(stateIndex)];
  Layer& l = layers_[static_cast<std::size_t>(s.layer)];
  const bool keepRunning = l.current == stateIndex && normalizedTime == kKeepTime;
  l.last = AnimatorTransition{s.name, duration, crossFade, Time::frameCount()};
  // A state kept running leaves the advance as it was (a resting animator has no blend to end).
  if (run_ && s.layer == 0) run_->EndBlend();
  if (!keepRunning) {
    Changed();
    l.current = stateIndex;
    // kKeepTime is minus infinity, so for a new state it becomes 0 here; a negative offset is
    // clamped to 0 as well. An offset of 0.25 on a 2 s state starts the clock at 0.5 s.
    const float start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    l.time = static_cast<double>(start) * static_cast<double>(s.length);
    // Set before the keys act, and neither l nor s is used after them: a key's script may add
    // states or layers, which can move both vectors.
    l.keysStarted = true;
    ApplyKeys(s.clip, -1, l.time);
  }
}

void Animator::ApplyKeys(const AssetRef<AnimationClip>& clip, double from, double to) {
  // Which keys are due is read from the clip's memory, destroyed or not (the reference keeps it);
  // only due keys of a live clip act. Most frames have none due.
  if (!clip.shared()) return;
  const std::vector<const ClipKey*> due = clip.shared()->KeysBetween(from, to);
  if (due.empty() || !clip) return;
  // The keys may run scripts that add states (moving `clip`): hold the clip from here on.
  const AssetRef<AnimationClip> held = clip;
  // The due keys act in turn even if one of them runs a script that enters another state.
  // ApplyClipKey returns a problem text, empty when there is none; the warning is keyed by clip,
  // path and property, so a key that fails on each pass is reported once.
  for (const ClipKey* key : due)
    if (std::string problem = ApplyClipKey(gameObject(), *key); !problem.empty())
      WarnOnce(fmt::format("key:{}:{}:{}", held->name, key->path, static_cast<int>(key->property)), problem);
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && run_ && run_->blending(); }

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Enter(ResolveState(StringToHash(stateName), stateName, layer), normalizedTime, 0, false);
}
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  Enter(ResolveState(stateNameHash, HashLabel(stateNameHash), layer), normalizedTime, 0, false);
}
void Animator::CrossFade(std::string_view stateName, float transitionDuration, int layer,
                         float normalizedTimeOffset) {
  Enter(ResolveState(StringToHash(stateName), stateName, layer), normalizedTimeOffset, transitionDuration,
        true);
}
void Animator::CrossFade(int stateNameHash, float transitionDuration, int layer, float normalizedTimeOffset) {
  Enter(ResolveState(stateNameHash, HashLabel(stateNameHash), layer), normalizedTimeOffset,
        transitionDuration, true);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) {
    WarnOnce(fmt::format("layer:{}", layer), fmt::format("layer {} does not exist", layer));
    return {};
  }
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (l.current < 0) return {};
  const State& s = states_[static_cast<std::size_t>(l.current)];
  return AnimatorStateInfo{s.nameHash, static_cast<float>(l.time / static_cast<double>(s.length)), s.length,
                           s.loop};
}

// Unlike GetCurrentAnimatorStateInfo, this and the two lookups after it answer an unknown layer
// with an empty value and no warning.
std::string Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const int i = layers_[static_cast<std::size_t>(layer)].current;
  return i < 0 ? std::string() : states_[static_cast<std::size_t>(i)].name;
}

float Animator::currentStateTime(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return static_cast<float>(layers_[static_cast<std::size_t>(layer)].time);
}

// The reference points into layers_, so adding a state on a new layer may invalidate it, and the
// next Play on the layer overwrites what it shows.
const AnimatorTransition& Animator::lastTransition(int layer) const {
  if (layer < 0 || layer >= layerCount()) return NoTransition();
  return layers_[static_cast<std::size_t>(layer)].last;
}

// ---------------------------------------------------------------------------------------------
// Engine side

void Animator::AdvanceFrame(float deltaTime) {
  const double step = static_cast<double>(deltaTime) * static_cast<double>(speed);
  if (AdvanceResting(step)) return;
  bool rests = true;
  if (layers_.empty())
    deltaPosition_ = Vector3{};
  else
    rests = AdvanceLayers(step);
  // The object's scripts are listed again only when components came or went somewhere (the
  // hierarchy version): an unchanged version means this object's component list is unchanged.
  if (scriptsVersion_ != detail::HierarchyVersion()) ListScripts();
  // Scripts are told last, once clocks, keys, controller and deltaPosition are settled. An
  // animator with scripts to tell is not put to rest here; otherwise the rest is kept with the
  // stamp as it stands now, after any change made during this advance.
  if (!scripts_.empty())
    TellScripts();
  else if (rests)
    rest_.Get(changes_.value(), [this] { return run_ ? run_->NextExitTime() : kNoExitTime; });
}

bool Animator::AdvanceLayers(double step) {
  // Indexing and reading the size again each turn matters: a key's script may add a layer, which
  // can move the vector. For the same reason l is not used after ApplyKeys.
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    Layer& l = layers_[i];
    if (l.current < 0) continue;
    // Starting at -1 lets the span include keys at exactly 0, once. A fresh state stepped by 0.1
    // covers (-1, 0.1], then (0.1, 0.2].
    const double before = l.keysStarted ? l.time : -1.0;
    // Set before the keys act, so that a key's script calling SetDefaultState can clear it again
    // and have that last.
    l.keysStarted = true;
    l.time = std::max(0.0, l.time + step);
    // A blend under way plays its target's keys instead (the controller run does).
    if (!(i == 0 && IsInTransition(0)))
      ApplyKeys(states_[static_cast<std::size_t>(l.current)].clip, before, l.time);
  }
  // The controller steps once, after the clocks of all layers have moved, so it sees the new
  // times. MoveRoot follows, so that it works from the state the controller left current.
  const bool rests = !run_ || run_->Step(step);
  MoveRoot(step);
  return rests;
}

void Animator::ListScripts() {
  Changed();
  scriptsVersion_ = detail::HierarchyVersion();
  scripts_.clear();
  // ComponentCast gives null for a component that is no Script. The message bit keeps scripts
  // without OnAnimatorMove off the list, as a listed script stops AdvanceFrame from recording a
  // rest.
  for (const auto& c : gameObject().components())
    if (auto* m = ComponentCast<Script>(c.get()); m && (m->frameMessages() & detail::kAnimatorMove))
      scripts_.emplace_back(m);
}

void Animator::TellScripts() {
  // Scripts may add or remove components while they run: call a copy of the list, through
  // handles. The copy reuses one buffer from frame to frame; a nested call (a script advancing
  // another animator) finds it taken and grows its own.
  static std::vector<Ref<Script>> spare;
  std::vector<Ref<Script>> scripts = std::move(spare);
  scripts.assign(scripts_.begin(), scripts_.end());
  for (const auto& r : scripts) {
    Script* m = r.Get();
    // Checked at each call, since an earlier script in the pass may have disabled or removed this
    // one; a script not yet started is passed over.
    if (m && m->life().started && m->isActiveAndEnabled()) Guarded([m] { m->OnAnimatorMove(); });
  }
  // Clearing drops the handles but keeps the capacity for the next frame. After nested calls the
  // outermost one's buffer is what stays in spare.
  scripts.clear();
  spare = std::move(scripts);
}

void Animator::OnEnable() {
  // A rest kept from before the animator was disabled no longer matches the stamp, so the first
  // advance is made in full.
  Changed();
  detail::RegisterAnimator(*this);
}
// Only the registration ends: clocks, states and parameters stay as they are, so enabling again
// resumes in the middle of the state.
void Animator::OnDisable() { detail::UnregisterAnimator(*this); }

}  // namespace engine
