#include "platform/object/game_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/headless_world.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

using testing::AddRecorder;
using testing::HeadlessWorld;
using testing::Journal;
using testing::Recorder;

TEST(GameObject, GetComponentReturnsDisabledComponentsAndNoneWhenAbsent) {
  HeadlessWorld world;
  GameObject& o = world.Create("Pet");
  auto& r = o.AddComponent<Recorder>();
  r.set_enabled(false);
  EXPECT_EQ(o.GetComponent<Recorder>().Get(), &r);
  EXPECT_EQ(o.GetComponent("Recorder").Get(), &r);
  EXPECT_FALSE(o.GetComponent<Script>().As<Transform>());
  EXPECT_FALSE(world.Create("Other").GetComponent<Recorder>());
}

class Walker : public Script {
 public:
  ENGINE_COMPONENT(Walker)
};
class Runner final : public Walker {
 public:
  ENGINE_COMPONENT(Runner)
};
// Final, but without a type of its own: it carries Walker's id.
class Crawler final : public Walker {};

// Components are found by class whether the class is told by its exact id, by the script flag or
// by a cast: derived classes answer for their bases, never a base or sibling for a final class.
TEST(GameObject, GetComponentTellsClassesApart) {
  HeadlessWorld world;
  GameObject& walker = world.Create("Walker");
  walker.AddComponent<Walker>();
  GameObject& runner = world.Create("Runner");
  Runner& r = runner.AddComponent<Runner>();
  GameObject& crawler = world.Create("Crawler");
  Crawler& c = crawler.AddComponent<Crawler>();

  EXPECT_FALSE(walker.GetComponent<Runner>());
  EXPECT_FALSE(walker.GetComponent<Crawler>());
  EXPECT_FALSE(crawler.GetComponent<Runner>());
  EXPECT_FALSE(runner.GetComponent<Crawler>());
  EXPECT_EQ(runner.GetComponent<Runner>().Get(), &r);
  EXPECT_EQ(crawler.GetComponent<Crawler>().Get(), &c);
  EXPECT_EQ(runner.GetComponent<Walker>().Get(), &r);
  EXPECT_EQ(crawler.GetComponent<Script>().Get(), &c);
  EXPECT_EQ(runner.GetComponent<Transform>().Get(), &runner.transform());
  EXPECT_FALSE(runner.transform().isScript());
  EXPECT_EQ(runner.GetComponents<Script>().size(), 1u);
}

// A class whose component part does not start the object: a cast moves the pointer.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
class Leaper : public Tagged, public Walker {};

// Cast answers are remembered per class: asked again, on other objects of the same class and on
// objects of other classes, each gets its own object or none.
TEST(GameObject, GetComponentCastsStayExactWhenAskedAgain) {
  HeadlessWorld world;
  std::vector<Leaper*> leapers;
  for (int i = 0; i < 3; ++i) {
    GameObject& walker = world.Create("Walker");
    walker.AddComponent<Walker>();
    EXPECT_FALSE(walker.GetComponent<Leaper>());
    GameObject& leaper = world.Create("Leaper");
    leaper.AddComponent<Recorder>();
    leapers.push_back(&leaper.AddComponent<Leaper>());
    EXPECT_EQ(leaper.GetComponent<Leaper>().Get(), leapers.back());
    EXPECT_EQ(leaper.GetComponent<Leaper>()->tag, 7);
    EXPECT_EQ(leaper.GetComponent<Walker>().Get(), static_cast<Walker*>(leapers.back()));
    EXPECT_FALSE(walker.GetComponent<Leaper>());
  }
}

// The object keeps its components' classes beside them: removing one from the middle, or adding
// more, keeps every lookup on the right component.
TEST(GameObject, GetComponentStaysRightAsComponentsComeAndGo) {
  HeadlessWorld world;
  GameObject& o = world.Create("Pet");
  Walker& walker = o.AddComponent<Walker>();
  Recorder& recorder = o.AddComponent<Recorder>();
  Leaper& leaper = o.AddComponent<Leaper>();
  EXPECT_EQ(o.GetComponent<Recorder>().Get(), &recorder);

  Object::DestroyImmediate(recorder);
  EXPECT_FALSE(o.GetComponent<Recorder>());
  EXPECT_EQ(o.GetComponent<Leaper>().Get(), &leaper);
  EXPECT_EQ(o.GetComponents<Walker>(), (std::vector<Ref<Walker>>{walker, leaper}));
  Runner& runner = o.AddComponent<Runner>();
  EXPECT_EQ(o.GetComponent<Runner>().Get(), &runner);
  EXPECT_EQ(o.GetComponents<Script>().size(), 3u);

  Object::DestroyImmediate(walker);
  EXPECT_EQ(o.GetComponent<Walker>().Get(), static_cast<Walker*>(&leaper));
  EXPECT_EQ(o.GetComponent<Transform>().Get(), &o.transform());
}

TEST(GameObject, FindsSeeActiveObjectsOnlyInCreationOrder) {
  HeadlessWorld world;
  GameObject& hidden = world.Create("Pet");
  hidden.tag = "Player";
  hidden.SetActive(false);
  GameObject& parent = world.Create("Holder");
  GameObject& child = world.Create("Pet", &parent);
  child.tag = "Player";
  GameObject& second = world.Create("Pet");
  second.tag = "Player";

  EXPECT_EQ(GameObject::Find("Pet").Get(), &child);
  EXPECT_EQ(GameObject::Find("Holder/Pet").Get(), &child);
  EXPECT_FALSE(GameObject::Find("Missing"));
  EXPECT_EQ(GameObject::FindWithTag("Player").Get(), &child);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);

  parent.SetActive(false);
  EXPECT_EQ(GameObject::Find("Pet").Get(), &second) << "a child of an inactive parent is not active";
  EXPECT_EQ(Object::FindObjectOfType<Transform>().Get(), &second.transform());
}

TEST(GameObject, SendMessageFamilyReachesActiveReceiversAndIsSilentWithoutOne) {
  Journal journal;
  HeadlessWorld world;
  GameObject& root = world.Create("Root");
  GameObject& mid = world.Create("Mid", &root);
  GameObject& leaf = world.Create("Leaf", &mid);
  GameObject& off = world.Create("Off", &mid);
  for (GameObject* o : {&root, &mid, &leaf, &off}) AddRecorder(*o, journal);
  off.SetActive(false);
  mid.GetComponent<Recorder>()->set_enabled(false);  // disabled components still receive
  journal.clear();

  leaf.SendMessageUpwards("Take", MessageArg(7));
  root.BroadcastMessage("Say", MessageArg("hi"));
  leaf.SendMessage("Take", MessageArg(1.5f));  // wrong type: passed over
  leaf.SendMessage("Unknown");
  EXPECT_EQ(journal, (Journal{"Leaf.Take 7", "Mid.Take 7", "Root.Take 7", "Root.Say hi", "Mid.Say hi",
                              "Leaf.Say hi"}));
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);

  leaf.SendMessage("Unknown", {}, SendMessageOptions::RequireReceiver);
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Unknown has no receiver"));
}

TEST(GameObject, ActiveInHierarchyFollowsEveryAncestor) {
  HeadlessWorld world;
  GameObject& a = world.Create("A");
  GameObject& b = world.Create("B", &a);
  a.SetActive(false);
  EXPECT_TRUE(b.activeSelf());
  EXPECT_FALSE(b.activeInHierarchy());
  a.SetActive(true);
  EXPECT_TRUE(b.activeInHierarchy());
}

}  // namespace
}  // namespace engine
