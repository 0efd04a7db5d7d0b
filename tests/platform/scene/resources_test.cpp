/*
 * Loads a prefab by its registered path, instantiates it, and checks that an unregistered path
 * gives one that tests false; the registry is cleared at both ends so no entry leaks between
 * tests.
 */
#include "platform/scene/resources.h"

#include <gtest/gtest.h>

#include "platform/testing/headless_world.h"

namespace engine {
namespace {

TEST(Resources, LoadsRegisteredPrefabsAndNothingForAMissingPath) {
  testing::HeadlessWorld world;
  Resources::Clear();
  Resources::Register("Effects/Spark",
                      Prefab{"Spark", []() -> GameObject& { return GameObject::Create("Spark"); }});
  Prefab spark = Resources::Load("Effects/Spark");
  ASSERT_TRUE(spark);
  EXPECT_EQ(Object::Instantiate(spark)->name, "Spark(Clone)");
  EXPECT_FALSE(Resources::Load("Effects/Missing"));
  Resources::Clear();
}

}  // namespace
}  // namespace engine
