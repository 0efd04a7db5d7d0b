/*
 * Looks up the advertisement manager by object name on each call and keeps no reference, so a
 * manager that has gone is noticed at the next call.
 */
#include "game/ads/ad_manager_lookup.h"

#include <fmt/format.h>

#include "game/ads/ad_names.h"
#include "game/controller/controller_names.h"
#include "platform/object/game_object.h"
#include "platform/runtime/log.h"

namespace game {

engine::Ref<RewardedAdManager> FindAdManager() {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Find(AdManagerObjectName);
  if (!object) {
    engine::Debug::LogError(fmt::format("{}{}", AdManagerObjectMissingText, AdManagerObjectName));
    return nullptr;
  }
  engine::Ref<RewardedAdManager> manager = object->GetComponent<RewardedAdManager>();
  if (!manager)
    engine::Debug::LogError(fmt::format("{}{}", AdManagerComponentMissingText, AdManagerObjectName));
  return manager;
}

bool ShowThenRequestInterstitial() {
  const engine::Ref<RewardedAdManager> manager = FindAdManager();
  if (!manager) return false;
  // Showing comes first because RequestInterstitial replaces the manager's current interstitial
  // with one that has only begun to load. The single look-up above serves both calls.
  manager->ShowInterstitial();
  manager->RequestInterstitial();
  return true;
}

}  // namespace game
