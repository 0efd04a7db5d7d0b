/*
 * Mirrors in the preferences whether a collectible lies in its own receptacle. Both trigger
 * handlers let MatchingCollectible turn the pair into an index, then check the stored value, so an
 * event that would change nothing writes nothing.
 */
#include "tasks/collectibles/item_collector.h"

#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/log.h"

namespace tasks {

namespace {

// The index of this receptacle's collectible when `other` is that collectible, else -1.
int MatchingCollectible(const engine::Component& receptacle, const engine::Collider& other) {
  if (other.gameObject().tag != CollectibleTag) return -1;
  // Both names have to be the same collectible's: receptacle 3 with collectible 3 gives 3, with
  // collectible 4 it gives -1.
  for (int i = 0; i < kCollectibles; ++i)
    if (receptacle.name() == CollectibleName(i) && other.name() == receptacle.name()) return i;
  return -1;
}

}  // namespace

void ItemCollector::OnTriggerEnter(engine::Collider& other) {
  const int i = MatchingCollectible(*this, other);
  if (i < 0 || engine::PlayerPrefs::GetInt(CollectibleName(i)) != 0) return;
  engine::PlayerPrefs::SetInt(CollectibleName(i), 1);
}

void ItemCollector::OnTriggerExit(engine::Collider& other) {
  const int i = MatchingCollectible(*this, other);
  // A stored value other than 0 or 1 is left alone by both handlers.
  if (i < 0 || engine::PlayerPrefs::GetInt(CollectibleName(i)) != 1) return;
  engine::PlayerPrefs::SetInt(CollectibleName(i), 0);
  if (i == 0) engine::Debug::Log(std::to_string(engine::PlayerPrefs::GetInt(CollectibleName(0))));
}

}  // namespace tasks
