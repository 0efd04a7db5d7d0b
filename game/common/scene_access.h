#pragma once
// The game scripts' toolbox for reaching into the scene and the store:
//   Require<T>, TextOf, ImageOf, ...   the component an object must carry; SetAnimatorBool
//   Child, FindRequired                children by index and active objects by name
//   StoredInt, SelectedPet, AddToStoredInt   stored ints, by key or reader (key_readers.h); the
//                                      add saturates
//   CoinWallet                         the coin balance and the coins earned in total
// A missing component or object is a MissingReferenceError that names what is missing, which
// ends the current message like any missing reference.

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "game/common/key_readers.h"
#include "game/common/pet_care_record.h"
#include "game/common/saved_values.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/exceptions.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

inline constexpr std::string_view MissingSceneComponentText = "missing component: ";

namespace detail {

// The unqualified name of T, read from the compiler's signature of this function.
template <class T>
constexpr std::string_view ComponentTypeName() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view afterEquals = signature.substr(signature.find("T = ") + 4);
  constexpr std::string_view full = afterEquals.substr(0, afterEquals.find_first_of(";]"));
  return full.substr(full.rfind("::") == std::string_view::npos ? 0 : full.rfind("::") + 2);
}

}  // namespace detail

// --- components an object must carry

[[noreturn]] inline void ThrowMissingComponent(std::string_view typeName, const engine::GameObject& object) {
  throw engine::MissingReferenceError(
      fmt::format("{}{} ({})", MissingSceneComponentText, typeName, object.name));
}

template <class T>
T& Require(const engine::GameObject& object, std::string_view typeName = detail::ComponentTypeName<T>()) {
  engine::Ref<T> component = object.GetComponent<T>();
  if (!component) ThrowMissingComponent(typeName, object);
  return *component;
}
template <class T>
T& Require(const engine::Component& sibling) {
  return Require<T>(sibling.gameObject());
}
// An object or a component by reference; a null reference is itself a missing reference.
template <class T, class O>
T& Require(const engine::Ref<O>& object) {
  return Require<T>(*object);
}

// The component on the object or below it (a pet's animator sits on its model).
template <class T>
T& RequireInChildren(const engine::GameObject& object) {
  engine::Ref<T> component = object.GetComponentInChildren<T>();
  if (!component) ThrowMissingComponent(detail::ComponentTypeName<T>(), object);
  return *component;
}

// The animator of a pet or companion: on the object or below it, on its model.
inline engine::Animator& PetAnimator(const engine::Ref<engine::GameObject>& pet) {
  return RequireInChildren<engine::Animator>(*pet);
}

template <class O>
engine::Text& TextOf(const O& object) {
  return Require<engine::Text>(object);
}
template <class O>
engine::Image& ImageOf(const O& object) {
  return Require<engine::Image>(object);
}
template <class O>
engine::AudioSource& AudioOf(const O& object) {
  return Require<engine::AudioSource>(object);
}
template <class O>
engine::Animator& AnimatorOf(const O& object) {
  return Require<engine::Animator>(object);
}

// Sets an animator bool of the object.
template <class O>
void SetAnimatorBool(const O& object, std::string_view name, bool value) {
  AnimatorOf(object).SetBool(name, value);
}

// --- children and named objects

inline engine::GameObject& Child(const engine::GameObject& object, int index) {
  return object.transform().GetChild(index).gameObject();
}
inline engine::GameObject& Child(const engine::Ref<engine::GameObject>& object, int index) {
  return Child(*object, index);
}

// The active object of that name.
inline engine::GameObject& FindRequired(std::string_view name) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Find(name);
  if (!object) throw engine::MissingReferenceError(fmt::format("no active object named '{}'", name));
  return *object;
}

// --- stored ints

[[nodiscard]] inline int StoredInt(std::string_view key) { return engine::PlayerPrefs::GetInt(key); }
// The stored SelectedPetKey: a pet slot 0 to 8, or 10 and 11 for the two views without a pet; a
// value outside 0 to 11 reads as the nearer end.
[[nodiscard]] inline int SelectedPet() { return SavedIntWithin(SelectedPetReader, 0, kSelectedViewLast); }

// Adds to a stored int, stopping at the bounds the store holds.
inline void AddToStoredInt(std::string_view key, std::int32_t amount) {
  const std::int64_t sum = std::int64_t{StoredInt(key)} + amount;
  engine::PlayerPrefs::SetInt(key,
                              static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX)));
}

// The coin balance (CoinsKey) and the coins earned in total (CoinsEarnedTotalKey).
struct CoinWallet {
  [[nodiscard]] static int Balance() { return StoredInt(CoinsReader); }
  [[nodiscard]] static int EarnedTotal() { return StoredInt(CoinsEarnedTotalKey); }
  [[nodiscard]] static bool CanPay(int price) { return Balance() >= price; }
  // Earned coins count in both the balance and the total.
  static void Earn(std::int32_t amount) {
    AddToStoredInt(CoinsKey, amount);
    AddToStoredInt(CoinsEarnedTotalKey, amount);
  }
  // Call only after CanPay(price).
  static void Pay(std::int32_t price) { AddToStoredInt(CoinsKey, -price); }
};

}  // namespace game
