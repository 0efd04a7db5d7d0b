// Trigger and contact messages from the fixed step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "platform/physics/shapes.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine {
namespace {

using testing::Journal;
using testing::PhysicsListener;
using testing::PhysicsScene;

int Count(const Journal& j, const std::string& line) {
  return static_cast<int>(std::count(j.begin(), j.end(), line));
}

// A ball of radius 0.5 moving at 5 m/s along x through a unit trigger box at the origin: after
// k steps of 0.02 s it is at x = -2.05 + 0.1 k, so it overlaps in steps 11 to 30.
TEST(Triggers, EnterOnceStayEachStepExitOnceOnBothSides) {
  PhysicsScene scene;
  Journal j;
  Rigidbody& ball = scene.Ball("Ball", {-2.05f, 0, 0}, {5, 0, 0});
  ball.gameObject().AddComponent<PhysicsListener>(&j);
  scene.Box("Gate", Vector3::zero, Vector3::one, true).gameObject().AddComponent<PhysicsListener>(&j);

  struct Row {
    int steps;  // total fixed steps so far
    Journal expectedTail;
  };
  const Row rows[] = {
      {10, {}},
      {11, {"Ball.TriggerEnter Gate", "Gate.TriggerEnter Ball"}},
      {12, {"Ball.TriggerStay Gate", "Gate.TriggerStay Ball"}},
      {30, {"Ball.TriggerStay Gate", "Gate.TriggerStay Ball"}},
      {31, {"Ball.TriggerExit Gate", "Gate.TriggerExit Ball"}},
      {40, {"Ball.TriggerExit Gate", "Gate.TriggerExit Ball"}},
  };
  int done = 0;
  for (const Row& row : rows) {
    scene.FixedSteps(row.steps - done);
    done = row.steps;
    ASSERT_GE(j.size(), row.expectedTail.size());
    EXPECT_EQ(Journal(j.end() - static_cast<long>(row.expectedTail.size()), j.end()), row.expectedTail)
        << "after step " << row.steps;
  }
  EXPECT_EQ(Count(j, "Ball.TriggerEnter Gate"), 1);
  EXPECT_EQ(Count(j, "Gate.TriggerStay Ball"), 19);
  EXPECT_EQ(Count(j, "Gate.TriggerExit Ball"), 1);
}

// Decision: a trigger pairs with another collider only when one of the two has a rigidbody
// (kinematic counts) or is a character controller.
TEST(Triggers, NeedARigidbodyOrAControllerOnOneSide) {
  struct Case {
    const char* name;
    std::function<void(PhysicsScene&)> visitor;  // builds "Visitor" overlapping the trigger
    bool triggers;
  };
  const Case cases[] = {
      {"static collider", [](PhysicsScene& s) { s.Sphere("Visitor", Vector3::zero); }, false},
      {"kinematic body",
       [](PhysicsScene& s) {
         s.Sphere("Visitor", Vector3::zero).gameObject().AddComponent<Rigidbody>().isKinematic = true;
       },
       true},
      {"dynamic body", [](PhysicsScene& s) { s.Ball("Visitor", Vector3::zero); }, true},
      {"character controller",
       [](PhysicsScene& s) { s.world.Create("Visitor").AddComponent<CharacterController>(); }, true},
      {"body on the parent",
       [](PhysicsScene& s) {
         GameObject& root = s.world.Create("Root");
         root.AddComponent<Rigidbody>().useGravity = false;
         s.world.Create("Visitor", &root).AddComponent<SphereCollider>();
       },
       true},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    Journal j;
    scene.Box("Gate", Vector3::zero, Vector3::one, true).gameObject().AddComponent<PhysicsListener>(&j);
    c.visitor(scene);
    scene.FixedSteps();
    EXPECT_EQ(Count(j, "Gate.TriggerEnter Visitor"), c.triggers ? 1 : 0) << c.name;
  }
}

TEST(Triggers, TwoSolidStaticCollidersRaiseNothing) {
  PhysicsScene scene;
  Journal j;
  scene.Box("A", Vector3::zero).gameObject().AddComponent<PhysicsListener>(&j);
  scene.Box("B", {0.5f, 0, 0}).gameObject().AddComponent<PhysicsListener>(&j);
  scene.FixedSteps(3);
  EXPECT_TRUE(j.empty());
}

// Whether a collider is static follows its body from step to step: a trigger that gains a body
// pairs with the static trigger it overlaps, and the pair ends when the body goes.
TEST(Triggers, ABodyComingAndGoingBetweenStepsStartsAndEndsThePairsOfItsCollider) {
  PhysicsScene scene;
  Journal j;
  scene.Box("Gate", Vector3::zero, Vector3::one, true).gameObject().AddComponent<PhysicsListener>(&j);
  BoxCollider& visitor = scene.Box("Visitor", {0.5f, 0, 0}, Vector3::one, true);
  scene.FixedSteps(2);
  EXPECT_TRUE(j.empty());
  Rigidbody& body = visitor.gameObject().AddComponent<Rigidbody>();
  body.isKinematic = true;
  scene.FixedSteps(2);
  EXPECT_EQ(j, (Journal{"Gate.TriggerEnter Visitor", "Gate.TriggerStay Visitor"}));
  j.clear();
  Object::DestroyImmediate(Ref<Object>(&body));
  scene.FixedSteps(2);
  EXPECT_EQ(j, (Journal{"Gate.TriggerExit Visitor"}));
}

// A side that stops taking part ends its pairs at once. The other side always hears the exit;
// the side's own scripts hear it only while their object is still active and not being destroyed.
TEST(Triggers, ExitWhenOneSideIsDisabledDeactivatedOrDestroyed) {
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> leave;
    bool ballHearsExit;
    int stays;  // a deferred destroy takes effect at the end of the next frame, after its fixed step
  };
  const Case cases[] = {
      {"collider disabled", [](Rigidbody& b) { b.GetComponent<Collider>()->set_enabled(false); }, true, 1},
      {"object deactivated", [](Rigidbody& b) { b.gameObject().SetActive(false); }, false, 1},
      {"object destroyed", [](Rigidbody& b) { Object::Destroy(b.gameObject()); }, false, 2},
      {"object destroyed at once", [](Rigidbody& b) { Object::DestroyImmediate(b.gameObject()); }, false, 1},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    Journal j;
    Rigidbody& ball = scene.Ball("Ball", Vector3::zero);
    ball.gameObject().AddComponent<PhysicsListener>(&j);
    scene.Box("Gate", Vector3::zero, Vector3::one, true).gameObject().AddComponent<PhysicsListener>(&j);
    scene.FixedSteps(2);
    ASSERT_EQ(Count(j, "Gate.TriggerStay Ball"), 1) << c.name;
    c.leave(ball);
    scene.FixedSteps(3);
    EXPECT_EQ(Count(j, "Gate.TriggerExit Ball"), 1) << c.name;
    EXPECT_EQ(Count(j, "Ball.TriggerExit Gate"), c.ballHearsExit ? 1 : 0) << c.name;
    EXPECT_EQ(Count(j, "Gate.TriggerStay Ball"), c.stays) << c.name << ": nothing after the exit";
    EXPECT_EQ(j.back(), "Gate.TriggerExit Ball") << c.name;
  }
}

// A checkpoint that hides itself when entered (a deactivated object receives no more triggers).
class HideOnEnter : public Script {
 public:
  ENGINE_COMPONENT(HideOnEnter)
  void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST(Triggers, AnObjectHidingItselfOnEnterHearsNothingMoreAndTheVisitorGetsTheExit) {
  PhysicsScene scene;
  Journal j;
  scene.Ball("Ball", Vector3::zero).gameObject().AddComponent<PhysicsListener>(&j);
  GameObject& checkpoint = scene.Box("Checkpoint", Vector3::zero, Vector3::one, true).gameObject();
  checkpoint.AddComponent<HideOnEnter>();
  checkpoint.AddComponent<PhysicsListener>(&j);
  scene.FixedSteps(3);
  EXPECT_EQ(j, (Journal{"Ball.TriggerEnter Checkpoint", "Ball.TriggerExit Checkpoint"}));
}

// On its trigger enter, has its rigidbody's object (its parent's) listen too.
class CallsTheCarrierIn : public Script {
 public:
  ENGINE_COMPONENT(CallsTheCarrierIn)
  explicit CallsTheCarrierIn(Journal* j = nullptr) : journal(j) {}
  void OnTriggerEnter(Collider&) override {
    transform().parentPtr()->gameObject().AddComponent<PhysicsListener>(journal);
  }
  Journal* journal;
};

// The objects a message goes to are taken as it starts; a listening script one of them gains
// while it is sent (the hierarchy moved, none of its scripts heard it before) hears it too.
TEST(Triggers, AScriptAListenerGainsWhileAMessageIsSentHearsIt) {
  PhysicsScene scene;
  Journal j;
  GameObject& carrier = scene.Ball("Carrier", {5, 0, 0}).gameObject();
  GameObject& arm = scene.world.Create("Arm", &carrier);
  arm.AddComponent<SphereCollider>();
  arm.transform().set_position(Vector3::zero);
  arm.AddComponent<CallsTheCarrierIn>(&j);
  scene.Box("Gate", Vector3::zero, Vector3::one, true);
  scene.FixedSteps(2);
  EXPECT_EQ(j, (Journal{"Carrier.TriggerEnter Gate", "Carrier.TriggerStay Gate"}));
}

// Which scripts hear an open pair is kept until the hierarchy changes: a listener added to either
// side or removed while the pair stays is heard, or not, from the next step on.
TEST(Triggers, AListenerAddedOrRemovedWhileAPairStaysIsHeardFromTheNextStep) {
  PhysicsScene scene;
  Journal j;
  GameObject& ball = scene.Ball("Ball", Vector3::zero).gameObject();
  GameObject& gate = scene.Box("Gate", Vector3::zero, Vector3::one, true).gameObject();
  scene.FixedSteps(2);
  EXPECT_EQ(j, Journal{}) << "entered and stayed, heard by none";
  auto& gateListener = gate.AddComponent<PhysicsListener>(&j);
  scene.FixedSteps();
  EXPECT_EQ(j, Journal{"Gate.TriggerStay Ball"});
  ball.AddComponent<PhysicsListener>(&j);
  scene.FixedSteps();
  EXPECT_EQ(j, (Journal{"Gate.TriggerStay Ball", "Ball.TriggerStay Gate", "Gate.TriggerStay Ball"}));
  Object::DestroyImmediate(Ref<Object>(gateListener));
  j.clear();
  scene.FixedSteps();
  EXPECT_EQ(j, Journal{"Ball.TriggerStay Gate"});
}

// A failing handler ends only its own call.
class ThrowOnEnter : public Script {
 public:
  ENGINE_COMPONENT(ThrowOnEnter)
  void OnTriggerEnter(Collider&) override { throw IndexOutOfRangeError("no such marker"); }
};

TEST(Triggers, EachCallIsGuarded) {
  PhysicsScene scene;
  Journal j;
  GameObject& ball = scene.Ball("Ball", Vector3::zero).gameObject();
  ball.AddComponent<ThrowOnEnter>();
  ball.AddComponent<PhysicsListener>(&j);
  scene.Box("Gate", Vector3::zero, Vector3::one, true).gameObject().AddComponent<PhysicsListener>(&j);
  scene.FixedSteps();
  EXPECT_EQ(j, (Journal{"Ball.TriggerEnter Gate", "Gate.TriggerEnter Ball"}));
  EXPECT_TRUE(scene.world.log().Contains(LogLevel::Error, "no such marker"));
}

// Records the first contact of each collision message.
class ContactProbe : public Script {
 public:
  ENGINE_COMPONENT(ContactProbe)
  int enters = 0, stays = 0, exits = 0;
  Vector3 relativeVelocity, normal;
  void OnCollisionEnter(Collision& c) override {
    ++enters;
    relativeVelocity = c.relativeVelocity;
    normal = c.GetContact(0).normal;
  }
  void OnCollisionStay(Collision&) override { ++stays; }
  void OnCollisionExit(Collision&) override { ++exits; }
};

TEST(Collisions, AFallingBodyLandsOnTheFloorRestsAndLeaves) {
  PhysicsScene scene;
  scene.Box("Floor", {0, -0.5f, 0}, {10, 1, 10});  // top at y = 0
  Rigidbody& ball = scene.Ball("Ball", {0, 1, 0}, {0, -5, 0});
  ball.useGravity = true;
  ContactProbe& probe = ball.gameObject().AddComponent<ContactProbe>();
  scene.FixedSteps(30);
  EXPECT_EQ(probe.enters, 1);
  EXPECT_GT(probe.stays, 20) << "resting under gravity keeps the contact";
  EXPECT_GT(probe.relativeVelocity.y, 4.0f) << "the floor's velocity minus the falling ball's points up";
  EXPECT_EQ(probe.normal, Vector3::up);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.01f) << "pushed out of the floor";
  EXPECT_NEAR(ball.velocity().y, 0.0f, 0.2f);
  EXPECT_EQ(probe.exits, 0);

  ball.set_position({0, 3, 0});
  ball.useGravity = false;
  ball.set_velocity(Vector3::zero);
  scene.FixedSteps();
  EXPECT_EQ(probe.exits, 1);
}

// Bodies are pushed out of exactly what an all-pairs pass (every body against every static
// collider, in instance id order, twice) pushes them out of, including colliders far from where
// a body started that a long push out of a big box takes it into. Over several steps some boxes
// are moved or grown between steps, the same in both scenes, so what the step keeps from one step
// to the next must follow them.
void ExpectACrowdPushedOutAsAnAllPairsPassPushesIt(int steps) {
  auto build = [](PhysicsScene& scene, std::vector<Collider*>& colliders) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> along(-6.0f, 6.0f);
    for (int i = 0; i < 240; ++i) {
      const std::string name = "C" + std::to_string(i);
      const Vector3 at(along(random), along(random) * 0.3f, along(random));
      if (i % 3 != 1) {
        colliders.push_back(scene.Ball(name, at).gameObject().GetComponent<SphereCollider>().Get());
      } else {
        const float side = i % 10 == 1 ? 6.0f : 1.0f + 0.1f * static_cast<float>(i % 5);
        BoxCollider& box = scene.Box(name, at, {side, side, side});
        if (i % 7 == 2) box.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        if (i % 13 == 4) box.isTrigger = true;
        colliders.push_back(&box);
      }
    }
  };
  auto change = [](std::vector<Collider*>& colliders, int step) {
    for (std::size_t k = 0; k < colliders.size(); ++k) {
      auto* box = dynamic_cast<BoxCollider*>(colliders[k]);
      if (!box) continue;
      if (k % 9 == 4)
        box->transform().set_position(box->transform().position() +
                                      Vector3(0.7f, 0.0f, -0.4f) * static_cast<float>(step));
      if (k % 11 == 7) box->size *= 1.2f;
    }
  };
  std::vector<Vector3> stepped;
  {
    PhysicsScene scene;
    std::vector<Collider*> colliders;
    build(scene, colliders);
    for (int step = 0; step < steps; ++step) {
      if (step > 0) change(colliders, step);
      scene.FixedSteps();
    }
    for (Collider* c : colliders) stepped.push_back(c->transform().position());
  }
  PhysicsScene scene;
  std::vector<Collider*> colliders;
  build(scene, colliders);
  int farPushes = 0;
  for (int step = 0; step < steps; ++step) {
    if (step > 0) change(colliders, step);
    std::vector<detail::Shape> shapes;
    for (Collider* c : colliders) shapes.push_back(c->WorldShape());
    for (Collider* e : colliders) {
      Rigidbody* body = e->attachedRigidbody().Get();
      if (!body || body->isKinematic) continue;
      const Vector3 start = body->position();
      for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < colliders.size(); ++k) {
          const Collider* o = colliders[k];
          const Rigidbody* other = o->attachedRigidbody().Get();
          if (o == e || o->isTrigger || (other && !other->isKinematic)) continue;
          const auto overlap = detail::Penetrate(e->WorldShape(), shapes[k]);
          if (overlap && overlap->depth > 0.0f)
            body->Depenetrate(overlap->normal * overlap->depth, overlap->normal);
        }
      if (Vector3::Distance(start, body->position()) > 1.5f) ++farPushes;
    }
  }
  EXPECT_GT(farPushes, 3);
  for (std::size_t k = 0; k < colliders.size(); ++k)
    EXPECT_EQ(stepped[k], colliders[k]->transform().position()) << colliders[k]->name();
}

TEST(Collisions, ACrowdIsPushedOutAsAnAllPairsPassPushesIt) {
  ExpectACrowdPushedOutAsAnAllPairsPassPushesIt(1);
}

TEST(Collisions, ACrowdIsPushedOutAsAnAllPairsPassPushesItWhileBoxesMoveBetweenSteps) {
  ExpectACrowdPushedOutAsAnAllPairsPassPushesIt(4);
}

}  // namespace
}  // namespace engine

namespace engine::testing {
namespace {

// The pair finding reports exactly the overlaps an all-pairs test finds: a crowd of trigger boxes,
// spheres and capsules, some with kinematic bodies, some touching only at a face, some far out.
// `count` colliders; with `mostlyBodies` three in four have a body (enough for the cells).
void ExpectACrowdEntersExactlyThePairsThatOverlap(int count, bool mostlyBodies) {
  PhysicsScene scene;
  Journal j;
  std::mt19937 random(99);
  std::uniform_real_distribution<float> along(-6.0f, 6.0f);
  std::vector<Collider*> colliders;
  for (int i = 0; i < count; ++i) {
    const std::string name = "C" + std::to_string(i);
    // Every fifth sits on a half-unit lattice, so boxes of size 1 meet face to face.
    const Vector3 at = i % 5 == 0
                           ? Vector3(0.5f * static_cast<float>(i % 7), 0.0f, 0.0f)
                           : Vector3(along(random), along(random), i % 11 == 0 ? 500.0f : along(random));
    Collider* c = nullptr;
    switch (i % 3) {
      case 0: c = &scene.Box(name, at, Vector3::one, true); break;
      case 1: c = &scene.Sphere(name, at, 0.3f + 0.1f * static_cast<float>(i % 4), true); break;
      default:
        c = &scene.Capsule(name, at);
        c->isTrigger = true;
        break;
    }
    if (mostlyBodies ? i % 4 != 0 : i % 3 == 1 || i % 9 == 2)
      c->gameObject().AddComponent<Rigidbody>().isKinematic = true;
    c->gameObject().AddComponent<PhysicsListener>(&j);
    colliders.push_back(c);
  }
  scene.FixedSteps();
  std::set<std::string> expected;
  for (std::size_t a = 0; a < colliders.size(); ++a)
    for (std::size_t b = a + 1; b < colliders.size(); ++b) {
      if (!colliders[a]->attachedRigidbody() && !colliders[b]->attachedRigidbody()) continue;
      if (!detail::Penetrate(colliders[a]->WorldShape(), colliders[b]->WorldShape())) continue;
      expected.insert(colliders[a]->name() + ".TriggerEnter " + colliders[b]->name());
      expected.insert(colliders[b]->name() + ".TriggerEnter " + colliders[a]->name());
    }
  EXPECT_GT(expected.size(), 20u);
  EXPECT_EQ(std::set<std::string>(j.begin(), j.end()), expected);
}

TEST(Triggers, ACrowdEntersExactlyThePairsThatOverlap) {
  ExpectACrowdEntersExactlyThePairsThatOverlap(150, false);
}

TEST(Triggers, ALargerCrowdOfBodiesEntersExactlyThePairsThatOverlap) {
  ExpectACrowdEntersExactlyThePairsThatOverlap(400, true);
}

// Over many steps the open pairs are exactly the overlapping ones while, between steps, bodies
// move a little or jump, and (every third step) static colliders move, grow, shrink, are turned
// off or on (or off and on again at once), or gain a body, while a parent carries some of them: whatever the
// step keeps from one step to the next follows.
TEST(Triggers, OverManyStepsTheOpenPairsAreTheOverlappingOnes) {
  PhysicsScene scene;
  Journal j;
  std::mt19937 random(3);
  std::uniform_real_distribution<float> along(-5.0f, 5.0f);
  std::uniform_int_distribution<int> pick(0, 119);
  Transform& carrier = scene.world.Create("Carrier").transform();
  std::vector<Collider*> colliders;
  for (int i = 0; i < 120; ++i) {
    const std::string name = "C" + std::to_string(i);
    const Vector3 at(along(random), along(random) * 0.2f, along(random));
    Collider* c = i % 2 == 0 ? static_cast<Collider*>(&scene.Box(name, at, Vector3::one, true))
                             : &scene.Sphere(name, at, 0.4f, true);
    if (i % 4 == 1) c->gameObject().AddComponent<Rigidbody>().isKinematic = true;
    if (i % 10 == 6) c->transform().SetParent(&carrier);
    c->gameObject().AddComponent<PhysicsListener>(&j);
    colliders.push_back(c);
  }
  std::set<std::string> open;
  for (int step = 0; step < 60; ++step) {
    j.clear();
    for (int k = 0; k < 6; ++k) {
      Collider* c = colliders[static_cast<std::size_t>(pick(random))];
      const bool body = static_cast<bool>(c->attachedRigidbody());
      if (!body && step % 3 != 0) continue;  // steps where only bodies move keep the static grid
      Transform& t = c->transform();
      switch (pick(random) % 7) {
        case 0: t.set_position(t.position() + Vector3(0.05f, 0.0f, -0.03f)); break;
        case 1: t.set_position({along(random), 0.0f, along(random)}); break;
        case 2:
          if (auto* box = dynamic_cast<BoxCollider*>(c)) box->size *= 1.5f;
          if (auto* sphere = dynamic_cast<SphereCollider*>(c)) sphere->radius *= 0.7f;
          break;
        case 3: c->set_enabled(!c->enabled()); break;
        case 6:  // off and on again before the step
          c->set_enabled(false);
          c->set_enabled(true);
          break;
        case 4:
          if (!body && step % 7 == 0) c->gameObject().AddComponent<Rigidbody>().isKinematic = true;
          break;
        default: t.set_localScale(t.localScale() * 1.1f); break;
      }
    }
    if (step % 3 == 0) carrier.set_position({0.1f * static_cast<float>(step), 0.0f, 0.0f});
    scene.FixedSteps();
    for (const std::string& line : j) {
      const auto dot = line.find('.'), space = line.find(' ');
      const std::string pair = line.substr(0, dot) + " " + line.substr(space + 1);
      if (line.find(".TriggerEnter ") != std::string::npos) open.insert(pair);
      if (line.find(".TriggerExit ") != std::string::npos) open.erase(pair);
    }
    std::set<std::string> expected;
    for (const Collider* a : colliders)
      for (const Collider* b : colliders) {
        if (a == b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        if (!a->attachedRigidbody() && !b->attachedRigidbody()) continue;
        if (detail::Penetrate(a->WorldShape(), b->WorldShape())) expected.insert(a->name() + " " + b->name());
      }
    EXPECT_EQ(open, expected) << "after step " << step;
  }
}

}  // namespace
}  // namespace engine::testing
