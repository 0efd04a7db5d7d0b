/*
 * Forwards a component's calls to its game object, and a script's timed calls and coroutines to
 * the current world. Invoking by name and by member pointer both end in InvokeEntry, which checks
 * the method and the period before anything is scheduled. A change of `enabled` is stored first
 * and then told to the world.
 */
#include "platform/object/component.h"

#include <fmt/format.h>

#include "platform/object/game_object.h"
#include "platform/runtime/log.h"

namespace engine {

const std::string& Component::name() const noexcept { return gameObject_->name; }

bool Component::CompareTag(std::string_view tag) const noexcept { return gameObject_->CompareTag(tag); }

void Component::SendMessage(std::string_view method, const MessageArg& arg,
                            SendMessageOptions options) const {
  gameObject_->SendMessage(method, arg, options);
}

std::string Component::ToString() const { return fmt::format("{} ({})", name(), TypeName()); }

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Without a world only the flag changes.
  if (auto* world = detail::TryCurrentWorld()) world->EnabledChanged(*this);
}

bool Behaviour::RecheckObjectActive() const noexcept {
  objectActive_ = gameObject().activeInHierarchy();
  // Stamping the answer with the activity version lets isActiveAndEnabled reuse it until that
  // version changes.
  activeCheckedAt_ = detail::ActivityVersion();
  return objectActive_;
}

void Script::Invoke(std::string_view method, float delay) {
  InvokeEntry(Methods().Find(method), method, delay, std::nullopt);
}

void Script::InvokeRepeating(std::string_view method, float delay, float period) {
  InvokeEntry(Methods().Find(method), method, delay, period);
}

void Script::InvokeEntry(const MethodEntry* entry, std::string_view method, float delay,
                         std::optional<float> period) {
  // A member-pointer call comes without a name, so the table's name serves the messages below.
  if (entry) method = entry->name;
  // The negated test refuses a NaN period as well as zero and negative ones.
  if (period && !(*period > 0)) {
    Debug::LogError(fmt::format("InvokeRepeating {}.{}: the repeat period must be greater than zero",
                                TypeName(), method));
    return;
  }
  if (!entry && method.empty()) {
    Debug::LogError(
        fmt::format("Trying to Invoke a method of {} that is not in its method table.", TypeName()));
    return;
  }
  // An unknown name and a method that takes an argument cannot be invoked alike.
  if (!entry || entry->argType != typeid(void)) {
    Debug::LogError(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", TypeName(), method));
    return;
  }
  // -1 marks a single call; it cannot be mistaken for a period, since those were checked above to
  // be greater than zero.
  detail::CurrentWorld().Invoke(*this, *entry, delay, period.value_or(-1));
}

void Script::CancelInvoke() { detail::CurrentWorld().CancelInvoke(*this, std::nullopt); }
void Script::CancelInvoke(std::string_view method) { detail::CurrentWorld().CancelInvoke(*this, method); }
bool Script::IsInvoking() const { return detail::CurrentWorld().IsInvoking(*this, std::nullopt); }
bool Script::IsInvoking(std::string_view method) const {
  return detail::CurrentWorld().IsInvoking(*this, method);
}

CoroutineId Script::StartCoroutine(Coroutine routine) {
  return detail::CurrentWorld().StartCoroutine(*this, std::move(routine));
}
void Script::StopCoroutine(CoroutineId id) { detail::CurrentWorld().StopCoroutine(*this, id); }
void Script::StopAllCoroutines() { detail::CurrentWorld().StopAllCoroutines(*this); }

}  // namespace engine
