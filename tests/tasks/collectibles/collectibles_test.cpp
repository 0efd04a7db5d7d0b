/*
 * Exercises a collectible's receptacle, a checkpoint counter and two prefab spawners. The trigger
 * tests call the enter and exit handlers directly with a tagged collider, so no physics step is
 * involved. The spawner tests write PlayerPrefs first and then step the world, because the stored
 * values decide whether a prefab is created and which one. Results are read back from PlayerPrefs,
 * public fields, the scene tree and the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/primitive_colliders.h"
#include "platform/runtime/exceptions.h"
#include "tasks/collectibles/checkpoint_counter.h"
#include "tasks/collectibles/item_collector.h"
#include "tasks/collectibles/pet_spawners.h"
#include "tests/tasks/task_rig.h"

namespace tasks::testing {
namespace {

class CollectiblesTest : public TaskRig {
 protected:
  // The object's name matters as much as its tag: the handlers under test compare it with the
  // receptacle's name or parse it as a number.
  engine::Collider& Tagged(const std::string& name, std::string_view tag) {
    GameObject& object = Node(name);
    object.tag = std::string(tag);
    return object.AddComponent<engine::SphereCollider>();
  }
};

// One handler call and its outcome. `receptacle` names both the object carrying the collector and
// the PlayerPrefs key whose value goes from `before` to `after`.
struct CollectorRow {
  std::string receptacle;
  std::string entering;
  std::string tag;
  int before;
  bool enter;  // else the object leaves
  int after;
};

class ItemCollectorTableTest : public CollectiblesTest, public ::testing::WithParamInterface<CollectorRow> {};

TEST_P(ItemCollectorTableTest, TheReceptacleFlagFollowsItsCollectible) {
  const CollectorRow row = GetParam();
  PlayerPrefs::SetInt(row.receptacle, row.before);
  PlayerPrefs::SetInt(CollectibleName(0), row.before);
  auto& collector = Node(row.receptacle).AddComponent<ItemCollector>();
  engine::Collider& other = Tagged(row.entering, row.tag);
  // Only one handler runs per row. For example, with the flag at 1 and the matching collectible
  // leaving, the exit handler must bring it to 0, while an untagged object entering at 0 must
  // leave it at 0.
  row.enter ? collector.OnTriggerEnter(other) : collector.OnTriggerExit(other);
  EXPECT_EQ(PlayerPrefs::GetInt(row.receptacle), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ItemCollectorTableTest,
    ::testing::Values(
        CollectorRow{CollectibleName(3), CollectibleName(3), std::string(CollectibleTag), 0, true, 1},
        CollectorRow{CollectibleName(3), CollectibleName(3), std::string(CollectibleTag), 1, true, 1},
        CollectorRow{CollectibleName(3), CollectibleName(3), std::string(CollectibleTag), 1, false, 0},
        CollectorRow{CollectibleName(3), CollectibleName(3), "Untagged", 0, true, 0},
        // another collectible in this receptacle, and a receptacle outside the table
        CollectorRow{CollectibleName(3), CollectibleName(4), std::string(CollectibleTag), 0, true, 0},
        CollectorRow{"Basket", "Basket", std::string(CollectibleTag), 0, true, 0}));

// The cleared value must be the last Info message, so this also fails if the exit handler logs
// anything at that level after it.
TEST_F(CollectiblesTest, LeavingTheFirstReceptacleLogsTheClearedFlag) {
  PlayerPrefs::SetInt(CollectibleName(0), 1);
  auto& collector = Node(CollectibleName(0)).AddComponent<ItemCollector>();
  collector.OnTriggerExit(Tagged(CollectibleName(0), CollectibleTag));
  EXPECT_EQ(PlayerPrefs::GetInt(CollectibleName(0)), 0);
  EXPECT_EQ(world.log().Messages(engine::LogLevel::Info).back(), "0");
}

// A tagged number is remembered in `lastNumber` even when it is out of turn: "2" arrives at count
// 0, so the count stays 0 but `lastNumber` becomes 2. "1" is the next in order, so it raises the
// count to 1 and hides the counter's object.
TEST_F(CollectiblesTest, TheCheckpointCounterAcceptsNumbersInOrderOnly) {
  GameObject& object = Node("Counter");
  auto& counter = object.AddComponent<CheckpointCounter>();
  counter.OnTriggerEnter(Tagged("2", CollectibleTag));
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(counter.lastNumber, 2);
  EXPECT_TRUE(object.activeSelf());
  // The name fails to parse before anything is stored, so `lastNumber` keeps the 2 from the
  // earlier entry.
  EXPECT_THROW(counter.OnTriggerEnter(Tagged("abc", CollectibleTag)), engine::FormatError);
  EXPECT_EQ(counter.lastNumber, 2);
  counter.OnTriggerEnter(Tagged("7", "Untagged"));
  EXPECT_EQ(counter.lastNumber, 2);
  counter.OnTriggerEnter(Tagged("1", CollectibleTag));
  EXPECT_EQ(counter.count, 1);
  EXPECT_FALSE(object.activeSelf());
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Info, std::string(CheckpointCountLogPrefix) + "1"));
  // The reset is called while the counter's object is inactive, and must work without showing it
  // first.
  counter.ResetCount();
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(counter.lastNumber, 0);
}

// Pet 3 is selected and its stored model index is 2, so the expected prefab is the last of three,
// "Model2". The training mode is left for each test to set before its first step, since the
// spawner acts on it then.
class PetSpawnerTest : public CollectiblesTest {
 protected:
  PetSpawnerTest() {
    PlayerPrefs::SetInt(game::SelectedPetKey, 3);
    PlayerPrefs::SetInt(game::PetKey(game::PetCounterKeyPrefix, 3), 2);
    parent = &Node("Parent");
    GameObject& object = Node("Spawner");
    object.transform().set_position({1, 0, 2});
    spawner = &object.AddComponent<TrainingPetSpawner>();
    spawner->parent = *parent;
    spawner->petPrefabs = engine::Array<engine::Prefab>(3);
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Model" + std::to_string(i);
      // The name is captured by value because the loop's string is gone by the time the spawner
      // calls the factory.
      spawner->petPrefabs[i] = engine::Prefab{name, [name]() -> GameObject& {
                                                GameObject& pet = GameObject::Create(name);
                                                // The collider starts disabled so that a test can
                                                // tell that the spawner switched it on.
                                                pet.AddComponent<engine::BoxCollider>().set_enabled(false);
                                                return pet;
                                              }};
    }
  }
  GameObject* parent = nullptr;
  TrainingPetSpawner* spawner = nullptr;
};

TEST_F(PetSpawnerTest, OutsideTrainingModeNothingIsCreated) {
  world.Step();
  EXPECT_FALSE(spawner->spawnedPet);
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(PetSpawnerTest, InTrainingModeTheSelectedDogsModelComesNamedAsItsPrefab) {
  PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  world.Step();
  ASSERT_TRUE(spawner->spawnedPet);
  // The exact match means the spawned object carries the prefab's bare name, with no suffix.
  EXPECT_EQ(spawner->spawnedPet->name, "Model2");
  EXPECT_EQ(&spawner->spawnedPet->transform().parent()->gameObject(), parent);
  EXPECT_EQ(spawner->spawnedPet->transform().position(), engine::Vector3(1, 0, 2));
  EXPECT_TRUE(spawner->spawnedPet->GetComponent<engine::Collider>()->enabled());
  spawner->DestroyPet();
  // The step gives a deferred destruction time to finish before the reference is checked.
  world.Step();
  EXPECT_FALSE(spawner->spawnedPet);
}

// A training run again shows the spawner again: the last dog goes at once, so the parent's first
// child is the newly selected pet's dog, at the spawner.
TEST_F(PetSpawnerTest, ShownAgainItReplacesTheDogWithTheSelectedPetsAtOnce) {
  PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  world.Step();
  const Ref<GameObject> first = spawner->spawnedPet;
  ASSERT_TRUE(first);
  // The old dog is moved away from the spawner, so the later check of (1, 0, 2) cannot pass by
  // reusing its position.
  first->transform().set_position({9, 0, 9});
  spawner->gameObject().SetActive(false);
  world.Step();
  PlayerPrefs::SetInt(game::PetKey(game::PetCounterKeyPrefix, 3), 1);
  // No step follows before the checks: destroying the old dog and creating the new one must both
  // happen inside this activation.
  spawner->gameObject().SetActive(true);
  EXPECT_FALSE(first);
  ASSERT_EQ(parent->transform().childCount(), 1);
  EXPECT_EQ(parent->transform().GetChild(0).gameObject().name, "Model1");
  EXPECT_EQ(spawner->spawnedPet->transform().position(), engine::Vector3(1, 0, 2));
}

// A model index the game never stores is read as the nearest in the list, with a warning.
TEST_F(PetSpawnerTest, AStoredModelIndexOutsideTheListIsReadAsTheNearestModel) {
  PlayerPrefs::SetInt(game::TrainingModeKey, 1);
  // Index 5 is past the end of a three-entry list, so it is clamped to 2. The warning must appear
  // exactly once and name the key, which is the prefix followed by pet number 3.
  PlayerPrefs::SetInt(game::PetKey(game::PetCounterKeyPrefix, 3), 5);
  world.Step();
  ASSERT_TRUE(spawner->spawnedPet);
  EXPECT_EQ(spawner->spawnedPet->name, "Model2");
  EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "'PetPrefab3' holds 5"), 1u);
  EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

// Here the selected pet number is itself the index into `prefabs`, with no per-pet key in between:
// 1 gives "Variant1".
TEST_F(CollectiblesTest, ThePrefsIndexedSpawnerPlacesTheSelectedVariantAtTheMarker) {
  PlayerPrefs::SetInt(game::SelectedPetKey, 1);
  GameObject& marker = Node("Marker");
  marker.transform().set_position({4, 0, 4});
  marker.AddComponent<engine::BoxCollider>();
  auto& spawner = Node("Variants").AddComponent<PrefsIndexedSpawner>();
  spawner.marker = marker;
  spawner.prefabs = engine::Array<engine::Prefab>(2);
  for (int i = 0; i < 2; ++i) {
    const std::string name = "Variant" + std::to_string(i);
    spawner.prefabs[i] = engine::Prefab{name, [name]() -> GameObject& { return GameObject::Create(name); }};
  }
  world.Step();
  ASSERT_TRUE(spawner.spawned);
  // Only the start of the name is compared, so a suffix added to the copy is accepted.
  EXPECT_TRUE(spawner.spawned->name.starts_with("Variant1"));
  EXPECT_EQ(spawner.spawned->transform().position(), engine::Vector3(4, 0, 4));
  EXPECT_FALSE(marker.GetComponent<engine::Collider>()->enabled());
}

}  // namespace
}  // namespace tasks::testing
