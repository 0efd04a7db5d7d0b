#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

TEST(PrefsStoreTest, MissingKeysReadTheGetterDefault) {
  const PrefsStore store;
  EXPECT_FALSE(store.HasKey("CoinsKey"));
  EXPECT_EQ(store.GetInt("CoinsKey"), 0);
  EXPECT_EQ(store.GetFloat("CoinsKey"), 0.0f);
  EXPECT_EQ(store.GetString("CoinsKey"), "");
  EXPECT_EQ(store.GetInt("CoinsKey", 7), 7);
  EXPECT_EQ(store.GetFloat("CoinsKey", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("CoinsKey", "none"), "none");
}

TEST(PrefsStoreTest, ValuesReadBackWithTheirOwnGetter) {
  PrefsStore store;
  store.SetInt("min", std::numeric_limits<std::int32_t>::min());
  store.SetInt("max", std::numeric_limits<std::int32_t>::max());
  store.SetFloat("care", 0.9f + 0.25f);
  store.SetString("name", "Bella");
  EXPECT_EQ(store.GetInt("min", 5), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("care")), std::bit_cast<std::uint32_t>(1.15f));
  EXPECT_EQ(store.GetString("name", "x"), "Bella");
  EXPECT_EQ(store.Count(), 4u);
}

TEST(PrefsStoreTest, AnotherTypesGetterReturnsItsDefaultWithAWarning) {
  PrefsStore store;
  store.SetInt("i", 3);
  store.SetFloat("f", 0.5f);
  store.SetString("s", "text");
  LogCapture log;

  EXPECT_EQ(store.GetFloat("i"), 0.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f"), 0);
  EXPECT_EQ(store.GetString("f"), "");
  EXPECT_EQ(store.GetInt("s", 9), 9);
  EXPECT_EQ(store.GetFloat("s", 1.5f), 1.5f);

  EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'i' is stored as int and read as float"));
  // The stored values are untouched by the wrong reads.
  EXPECT_EQ(store.GetInt("i"), 3);
  EXPECT_EQ(store.GetFloat("f"), 0.5f);
  EXPECT_EQ(store.GetString("s"), "text");
}

TEST(PrefsStoreTest, AWriteReplacesValueAndType) {
  PrefsStore store;
  store.SetInt("k", 1);
  store.SetInt("k", 2);
  EXPECT_EQ(store.GetInt("k"), 2);
  store.SetString("k", "now a text");
  EXPECT_EQ(store.GetString("k"), "now a text");
  EXPECT_EQ(store.Count(), 1u);
}

TEST(PrefsStoreTest, DeletedKeysReadAsMissing) {
  PrefsStore store;
  store.SetInt("CareItemA3", 1);
  store.SetFloat("Food3", 0.5f);
  store.DeleteKey("CareItemA3");
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("CareItemA3"));
  EXPECT_EQ(store.GetInt("CareItemA3", -1), -1);
  EXPECT_TRUE(store.HasKey("Food3"));
  store.DeleteAll();
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_EQ(store.GetFloat("Food3"), 0.0f);
}

TEST(PrefsStoreTest, KeysAreNeverTransformed) {
  PrefsStore store;
  const std::string prefix = "StageUnlocked";
  store.SetInt(prefix + std::to_string(2), 1);
  EXPECT_EQ(store.GetInt("StageUnlocked2"), 1);

  // Case, surrounding spaces, the empty key and UTF-8 all name distinct keys.
  const std::string keys[] = {"a", "A", " a", "a ", "", "\xC3\xA9t\xC3\xA9", "a\tb", std::string("n\0l", 3)};
  for (int i = 0; i < 8; ++i) store.SetInt(keys[i], i + 10);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(store.GetInt(keys[i]), i + 10) << "key #" << i;
  EXPECT_EQ(store.Count(), 9u);
}

TEST(PrefsStoreTest, EntriesAreSortedInByteOrder) {
  PrefsStore store;
  store.SetInt("b", 1);
  store.SetFloat("\xC3\xA9", 2.0f);  // bytes above ASCII sort after 'z'
  store.SetString("B", "x");
  store.SetInt("a", 3);
  store.SetInt("z", 4);
  const auto entries = store.Entries();
  ASSERT_EQ(entries.size(), 5u);
  const std::string order[] = {"B", "a", "b", "z", "\xC3\xA9"};
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].key, order[i]);
  EXPECT_EQ(entries[0].type, PrefsType::String);
  EXPECT_EQ(std::get<std::string>(entries[0].value), "x");
  EXPECT_EQ(entries[4].type, PrefsType::Float);
  EXPECT_EQ(std::get<float>(entries[4].value), 2.0f);
}

TEST(PrefsStoreTest, RefusedWritesThrowAndKeepEarlierValues) {
  PrefsStore store;
  store.SetInt("Coins", 100);
  store.set_failWrites(true);
  EXPECT_TRUE(store.failWrites());
  EXPECT_THROW(store.SetInt("Coins", 350), PrefsError);
  EXPECT_THROW(store.SetFloat("Food0", 0.5f), PrefsError);
  EXPECT_THROW(store.SetString("Name0", "Bo"), PrefsError);
  EXPECT_EQ(store.GetInt("Coins"), 100);
  EXPECT_FALSE(store.HasKey("Food0"));
  EXPECT_FALSE(store.HasKey("Name0"));
  try {
    store.SetInt("Coins", 1);
  } catch (const PrefsError& error) {
    EXPECT_STREQ(error.TypeName(), "PrefsError");
    EXPECT_NE(std::string(error.what()).find("'Coins'"), std::string::npos) << error.what();
  }
  store.set_failWrites(false);
  store.SetInt("Coins", 350);
  EXPECT_EQ(store.GetInt("Coins"), 350);
}

TEST(PrefsStoreTest, RestoreBringsBackASnapshot) {
  PrefsStore store;
  store.SetInt("Day", 4);
  store.SetString("Next", "123");
  const PrefsImage image = store.Snapshot();

  store.SetInt("Day", 5);
  store.DeleteKey("Next");
  store.SetFloat("New", 1.0f);
  store.set_failWrites(true);
  store.Restore(image);

  EXPECT_EQ(store.Snapshot(), image);
  EXPECT_EQ(store.GetInt("Day"), 4);
  EXPECT_EQ(store.GetString("Next"), "123");
  EXPECT_FALSE(store.HasKey("New"));
}

// Every way the content changes, followed by reads, writes and deletes of the keys involved: a
// store and its copies answer from their own entries only.
TEST(PrefsStoreTest, CopiesMovesAndWholeContentChangesKeepEveryKeyReachable) {
  PrefsStore store;
  for (int i = 0; i < 50; ++i) store.SetInt("Pet" + std::to_string(i), i);
  store.DeleteKey("Pet7");
  store.SetInt("Pet7", 70);  // deleted, then written again

  PrefsStore copy = store;
  store.SetInt("Pet1", -1);
  store.DeleteKey("Pet2");
  EXPECT_EQ(copy.GetInt("Pet1"), 1);
  EXPECT_EQ(copy.GetInt("Pet2"), 2);
  EXPECT_EQ(copy.GetInt("Pet7"), 70);
  copy.SetInt("Pet3", 33);
  EXPECT_EQ(store.GetInt("Pet3"), 3);

  PrefsStore moved = std::move(copy);
  EXPECT_EQ(moved.GetInt("Pet3"), 33);
  moved.DeleteKey("Pet3");
  EXPECT_FALSE(moved.HasKey("Pet3"));
  PrefsStore assigned;
  assigned.SetInt("Old", 1);
  assigned = moved;
  assigned = std::move(moved);
  EXPECT_FALSE(assigned.HasKey("Old"));
  EXPECT_EQ(assigned.GetInt("Pet49"), 49);
  assigned.SetInt("Pet49", 0);
  EXPECT_EQ(assigned.Count(), 49u);

  const PrefsImage image = store.Snapshot();
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Pet1"));
  store.SetInt("Pet1", 5);
  store.Restore(image);
  EXPECT_EQ(store.GetInt("Pet1"), -1);
  EXPECT_FALSE(store.HasKey("Pet2"));
  store.DeleteKey("Pet1");
  store.SetInt("Pet2", 22);
  EXPECT_FALSE(store.HasKey("Pet1"));
  EXPECT_EQ(store.GetInt("Pet2"), 22);
  EXPECT_EQ(store.Count(), 49u);
}

// A reader kept across reads gives what the store's getters give after every kind of change: the
// key written, retyped, deleted and written again, other keys added and removed, the whole content
// replaced, and another store read with it.
TEST(PrefsStoreTest, AKeptKeyReaderFollowsEveryChangeOfTheStore) {
  PrefsStore store;
  PrefsKeyReader pet("Pet0");
  PrefsKeyReader name("Name0");
  EXPECT_EQ(pet.GetInt(store, 4), 4);  // missing
  store.SetInt("Pet0", 1);
  EXPECT_EQ(pet.GetInt(store), 1);
  store.SetInt("Pet0", 2);  // in place
  EXPECT_EQ(pet.GetInt(store), 2);
  for (int i = 0; i < 40; ++i) store.SetInt("Other" + std::to_string(i), i);  // the index grows
  store.SetInt("Pet0", 3);
  EXPECT_EQ(pet.GetInt(store), 3);
  store.SetString("Name0", "Bella");
  EXPECT_EQ(name.GetStringView(store), "Bella");
  {
    LogCapture log;
    store.SetFloat("Pet0", 0.5f);  // retyped in place
    EXPECT_EQ(pet.GetInt(store, 9), 9);
    EXPECT_EQ(pet.GetInt(store, 9), 9);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);  // every wrong read warns, as the getter's do
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Pet0' is stored as float and read as int"));
  }
  store.DeleteKey("Pet0");
  EXPECT_EQ(pet.GetInt(store, 5), 5);
  store.SetInt("Pet0", 6);
  EXPECT_EQ(pet.GetInt(store), 6);
  store.DeleteKey("Other3");
  EXPECT_EQ(pet.GetInt(store), 6);

  const PrefsImage image = store.Snapshot();
  store.DeleteAll();
  EXPECT_EQ(pet.GetInt(store), 0);
  EXPECT_EQ(name.GetStringView(store, "none"), "none");
  store.Restore(image);
  EXPECT_EQ(pet.GetInt(store), 6);
  EXPECT_EQ(name.GetStringView(store), "Bella");

  PrefsStore other;
  other.SetInt("Pet0", 70);
  EXPECT_EQ(pet.GetInt(other), 70);
  EXPECT_EQ(pet.GetInt(store), 6);
  store = other;
  EXPECT_EQ(pet.GetInt(store), 70);
  EXPECT_EQ(name.GetStringView(store), "");
  PrefsStore moved = std::move(other);
  EXPECT_EQ(pet.GetInt(moved), 70);
  EXPECT_EQ(pet.GetInt(other), 0);  // NOLINT(bugprone-use-after-move): a moved-from store is empty
}

// A store built where one that was read is gone (the same place, the same count of key changes)
// is another store to a reader: it reads the new store's key, not the old value's place.
TEST(PrefsStoreTest, AKeyReaderSeesANewStoreBuiltWhereTheOldOneWas) {
  std::optional<PrefsStore> store(std::in_place);
  const PrefsStore* const place = &*store;
  store->SetInt("Pet0", 1);
  PrefsKeyReader pet("Pet0");
  EXPECT_EQ(pet.GetInt(*store), 1);
  store.emplace();
  ASSERT_EQ(&*store, place);
  store->SetInt("Other", 5);            // as many keys added as the old store had
  EXPECT_EQ(pet.GetInt(*store, 7), 7);  // missing in the new store
  store->SetInt("Pet0", 2);
  EXPECT_EQ(pet.GetInt(*store), 2);
}

// A reader's write count, with the store's keys version, is a key for what the key reads: it
// moves at every change that can change the read, and stays while only other keys' values are
// written (the game writes its play time every frame).
TEST(PrefsStoreTest, AKeyReadersWriteCountMovesAtEveryChangeOfItsKey) {
  struct Case {
    const char* change;
    std::function<void(PrefsStore&)> apply;
    bool moves;
  };
  const Case cases[] = {
      {"another key written", [](PrefsStore& s) { s.SetFloat("PlayTime", 9.0f); }, false},
      {"a refused write",
       [](PrefsStore& s) {
         s.set_failWrites(true);
         EXPECT_THROW(s.SetInt("Pet0", 5), PrefsError);
         s.set_failWrites(false);
       },
       false},
      {"the key written with its value", [](PrefsStore& s) { s.SetInt("Pet0", 1); }, true},
      {"the key written with another value", [](PrefsStore& s) { s.SetInt("Pet0", 2); }, true},
      {"the key retyped", [](PrefsStore& s) { s.SetString("Pet0", "1"); }, true},
      {"the key deleted", [](PrefsStore& s) { s.DeleteKey("Pet0"); }, true},
      {"another key added", [](PrefsStore& s) { s.SetInt("New", 1); }, true},
      {"another key deleted", [](PrefsStore& s) { s.DeleteKey("PlayTime"); }, true},
      {"the content restored", [](PrefsStore& s) { s.Restore(s.Snapshot()); }, true},
      {"another store assigned", [](PrefsStore& s) { s = PrefsStore(s); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    PrefsStore store;
    store.SetInt("Pet0", 1);
    store.SetFloat("PlayTime", 0.0f);
    PrefsKeyReader pet("Pet0");
    const auto read = [&] { return std::pair(store.keysVersion(), pet.writes(store)); };
    const auto before = read();
    EXPECT_EQ(read(), before);  // a query moves nothing
    c.apply(store);
    EXPECT_EQ(read() != before, c.moves);
  }
  PrefsStore store;
  PrefsKeyReader pet("Pet0");
  EXPECT_EQ(pet.writes(store), 0u);  // missing
}

TEST(PrefsStoreTest, AKeyReaderTellsWhetherAReadOfATypeWarns) {
  PrefsStore store;
  PrefsKeyReader pet("Pet0");
  EXPECT_TRUE(pet.ReadsAs(store, PrefsType::Int));  // missing: the default, no warning
  store.SetInt("Pet0", 1);
  EXPECT_TRUE(pet.ReadsAs(store, PrefsType::Int));
  EXPECT_FALSE(pet.ReadsAs(store, PrefsType::Float));
  store.SetString("Pet0", "1");
  EXPECT_FALSE(pet.ReadsAs(store, PrefsType::Int));
  EXPECT_TRUE(pet.ReadsAs(store, PrefsType::String));
}

}  // namespace
}  // namespace engine
