// activeInHierarchy and isActiveAndEnabled keep their answers between changes: every way an
// answer can change must be seen. A long random run of changes checks every object and
// script against a fresh walk up the parents after each change, with every answer read (so
// kept) before the next one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/testing/headless_world.h"

namespace engine {
namespace {

using testing::HeadlessWorld;

// Adds no state of its own, so its isActiveAndEnabled answer depends only on its enabled flag and
// on the active flags of its object and that object's ancestors.
class Probe : public Script {
 public:
  ENGINE_COMPONENT(Probe)
};

// The reference answer: reads the activeSelf flag of the object itself and then of each parent up
// to the root. It keeps nothing between calls, so it cannot go stale as a kept answer could.
bool WalkActive(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parentPtr())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

class ActivityCacheTest : public ::testing::Test {
 protected:
  // Entries are appended to both lists and never removed, so the list size gives each object a
  // unique name even after earlier ones are destroyed. The lists hold Refs, which test false once
  // their target is gone.
  GameObject& Add(GameObject* parent) {
    GameObject& o = world.Create("O" + std::to_string(objects.size()), parent);
    objects.emplace_back(o);
    probes.emplace_back(o.AddComponent<Probe>());
    return o;
  }

  // Every live object and script answers as a walk does (the answers are kept from here on).
  void ExpectFresh(const std::string& after) {
    for (const Ref<GameObject>& o : objects) {
      if (o) {
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_EQ(o->activeInHierarchy(), WalkActive(*o)) << o->name << " after " << after;
      }
    }
    for (const Ref<Probe>& p : probes) {
      if (p) {
        ASSERT_EQ(p->isActiveAndEnabled(), p->enabled() && WalkActive(p->gameObject()))
            << p->name() << " after " << after;
      }
    }
  }

  // Draws from objects that still exist and are not waiting for destruction, and returns null when
  // there are none, so callers must check.
  GameObject* Pick() {
    std::vector<GameObject*> live;
    for (const Ref<GameObject>& o : objects)
      if (GameObject* g = o.Get(); g && !g->destroyPending) live.push_back(g);
    if (live.empty()) return nullptr;
    return live[std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(random)];
  }

  HeadlessWorld world;
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Probe>> probes;
  // The fixed seed makes a failing round repeatable with the same standard library.
  std::mt19937 random{2026};
};

TEST_F(ActivityCacheTest, AnswersFollowEveryChangeOfFlagsParentsAndDestroys) {
  GameObject& root = Add(nullptr);
  // For i = 0, 3, 6 and 9 the object is a root of its own; the other eight go under root. The run
  // thus starts with 13 objects in five trees.
  for (int i = 0; i < 12; ++i) Add(i % 3 == 0 ? nullptr : &root);
  ExpectFresh("the start");

  const char* const kinds[] = {"SetActive",      "SetActiveRecursively",
                               "SetParent",      "SetParent to the root",
                               "DetachChildren", "set_enabled",
                               "Destroy",        "DestroyImmediate",
                               "Create",         "Step"};
  for (int round = 0; round < 3000; ++round) {
    // The number picks both the switch case and the label in kinds, so the two must stay in the
    // same order.
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    GameObject* a = Pick();
    // May be the same object as a; SetParent then throws and is caught below, and the answers are
    // still checked after the refused move.
    GameObject* b = Pick();
    const bool flag = std::bernoulli_distribution(0.5)(random);
    switch (kind) {
      case 0:
        if (a) a->SetActive(flag);
        break;
      case 1:
        if (a) a->SetActiveRecursively(flag);
        break;
      case 2:
        if (a && b) try {
            a->transform().SetParent(&b->transform(), flag);
          } catch (const InvalidOperationError&) {  // under itself or a descendant: refused
          }
        break;
      case 3:
        if (a) a->transform().SetParent(nullptr, flag);
        break;
      case 4:
        if (a) a->transform().DetachChildren();
        break;
      case 5:
        if (a)
          if (auto p = a->GetComponent<Probe>()) p->set_enabled(flag);
        break;
      case 6:
        // The object lives on until the frame ends, so ExpectFresh goes on checking it while Pick
        // already passes it over.
        if (a) Object::Destroy(*a);
        break;
      case 7:
        if (a) Object::DestroyImmediate(*a);
        break;
      // With a null a or a false flag the new object becomes a root, so the pool can refill even
      // after every object has been destroyed.
      case 8: Add(flag ? a : nullptr); break;
      default: world.Step(); break;
    }
    ExpectFresh(std::string(kinds[kind]) + " in round " + std::to_string(round));
    // Ends the run at the first wrong answer, since the helper's ASSERT cannot leave this loop.
    if (HasFatalFailure()) return;
  }
}

TEST_F(ActivityCacheTest, ADeepChainAnswersAfterAnyLinkChanges) {
  std::vector<GameObject*> chain{&Add(nullptr)};
  for (int i = 0; i < 20; ++i) chain.push_back(&Add(chain.back()));
  ExpectFresh("the start");
  for (std::size_t i = 0; i < chain.size(); ++i) {
    // Every answer was just read as active. With i = 10, links 10 to 20 must turn inactive while 0
    // to 9 stay active.
    chain[i]->SetActive(false);
    ExpectFresh("deactivating link " + std::to_string(i));
    EXPECT_FALSE(chain.back()->activeInHierarchy());
    chain[i]->SetActive(true);
    ExpectFresh("activating link " + std::to_string(i));
  }
  // A middle link moved under an inactive root, then out again.
  GameObject& off = Add(nullptr);
  off.SetActive(false);
  ExpectFresh("the inactive root");
  // Takes links 10 to 20 along. No flag in the chain changes, so the new parent alone must turn
  // their kept answers.
  chain[10]->transform().SetParent(&off.transform());
  ExpectFresh("moving under the inactive root");
  EXPECT_FALSE(chain.back()->activeInHierarchy());
  chain[10]->transform().SetParent(&chain[9]->transform());
  ExpectFresh("moving back");
  EXPECT_TRUE(chain.back()->activeInHierarchy());
}

}  // namespace
}  // namespace engine
