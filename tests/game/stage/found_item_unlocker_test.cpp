// The found-item trigger: which entering objects set which flag, called directly and through the
// physics' fixed step.
#include "game/stage/found_item_unlocker.h"

#include <gtest/gtest.h>

#include <string>

#include "game/common/pet_care_record.h"
#include "game/stage/stage_names.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// The flags 1..10 as a row, for comparing a whole table row at once.
std::string Flags() {
  std::string flags;
  for (int n = 1; n <= kFoundItems; ++n) flags += PlayerPrefs::GetInt(FoundItemKey(n)) == 1 ? '1' : '0';
  return flags;
}

class FoundItemUnlockerTest : public ::testing::Test {
 protected:
  // A trigger zone of 4 x 4 x 4 at the origin.
  FoundItemUnlocker& MakeZone() {
    GameObject& zone = world.Create("FoundItemZone");
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.size = {4, 4, 4};
    box.isTrigger = true;
    return zone.AddComponent<FoundItemUnlocker>();
  }
  // An item that moves with a kinematic rigidbody, as the scene's found items do.
  GameObject& MakeItem(std::string name, std::string tag, engine::Vector3 position) {
    GameObject& item = world.Create(std::move(name));
    item.tag = std::move(tag);
    item.transform().set_position(position);
    item.AddComponent<engine::SphereCollider>();
    item.AddComponent<engine::Rigidbody>().isKinematic = true;
    return item;
  }
  void StepPhysics(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Step(0.02f);
  }

  engine::testing::HeadlessWorld world;
};

TEST_F(FoundItemUnlockerTest, OnlyATaggedObjectWithAnItemNameSetsThatItemsFlag) {
  struct Case {
    const char* name;
    std::string_view tag;
    const char* flags;
  };
  const Case cases[] = {
      {"LostToy3", "Untagged", "0000000000"},    {"LostToy3", FoundItemTag, "0010000000"},
      {"Other", FoundItemTag, "0000000000"},     {"LostToy10", FoundItemTag, "0000000001"},
      {"LostToy1", FoundItemTag, "1000000000"},  {"lostToy1", FoundItemTag, "0000000000"},
      {"LostToy1 ", FoundItemTag, "0000000000"},
  };
  FoundItemUnlocker& zone = MakeZone();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.name << "\" tagged " << c.tag);
    PlayerPrefs::DeleteAll();
    GameObject& item = MakeItem(c.name, std::string(c.tag), {50, 0, 0});

    zone.OnTriggerEnter(*item.GetComponent<engine::Collider>());

    EXPECT_EQ(Flags(), c.flags);
  }
}

TEST_F(FoundItemUnlockerTest, EnteringAgainKeepsTheFlagSet) {
  FoundItemUnlocker& zone = MakeZone();
  GameObject& item = MakeItem(std::string(FoundItemName(4)), std::string(FoundItemTag), {50, 0, 0});
  for (int entry = 0; entry < 2; ++entry) zone.OnTriggerEnter(*item.GetComponent<engine::Collider>());
  EXPECT_EQ(Flags(), "0001000000");
}

// The game scene's first found item lies inside the zone from the start: the first fixed step
// reports the entry, which sets the flag that lets the guest pet come.
TEST_F(FoundItemUnlockerTest, AnItemPlacedInsideSetsItsFlagOnTheFirstFixedStep) {
  world.Build([&] {
    MakeZone();
    MakeItem(std::string(FoundItemName(1)), std::string(FoundItemTag), {0.5f, 0, 0});
  });
  EXPECT_EQ(PlayerPrefs::GetInt(FoundItemKey(1)), 0);
  StepPhysics();
  EXPECT_EQ(PlayerPrefs::GetInt(FoundItemKey(1)), 1);
}

// The flag is set by the entry only: staying inside sets nothing more, a new entry sets it again.
TEST_F(FoundItemUnlockerTest, TheFixedStepSetsTheFlagOncePerEntry) {
  MakeZone();
  GameObject& item = MakeItem(std::string(FoundItemName(2)), std::string(FoundItemTag), {10, 0, 0});
  StepPhysics(2);
  EXPECT_EQ(Flags(), "0000000000");

  item.transform().set_position({1, 0, 0});
  StepPhysics();
  EXPECT_EQ(Flags(), "0100000000");

  PlayerPrefs::DeleteKey(FoundItemKey(2));
  StepPhysics(5);
  EXPECT_EQ(Flags(), "0000000000");

  item.transform().set_position({10, 0, 0});
  StepPhysics();
  item.transform().set_position({-1, 0, 0});
  StepPhysics();
  EXPECT_EQ(Flags(), "0100000000");
}

TEST_F(FoundItemUnlockerTest, AnUntaggedObjectPassingThroughSetsNothing) {
  MakeZone();
  MakeItem(std::string(FoundItemName(5)), "Untagged", {0, 0, 0});
  StepPhysics(3);
  EXPECT_EQ(Flags(), "0000000000");
}

}  // namespace
}  // namespace game
