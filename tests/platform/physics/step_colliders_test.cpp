// The physics step polls its colliders and takes a collider's shape again only when its
// transform's stamp or the bits of its fields moved: every change between two steps, to a static
// or a moving collider, read by a query before the step or not, is seen by the next one.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/platform/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// Moves the target into the probe's reach (true) or back out of it (false).
using Reach = std::function<void(bool near)>;

struct Case {
  const char* name;
  // Builds "Target" out of reach of a kinematic trigger ball of radius 0.5 at the origin.
  std::function<Reach(PhysicsScene&)> build;

  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const Case kCases[] = {
    {"BoxCenter",
     [](PhysicsScene& s) -> Reach {
       auto& box = s.Box("Target", {3, 0, 0});
       return [&box](bool near) { box.center = near ? Vector3{-3, 0, 0} : Vector3::zero; };
     }},
    {"BoxSize",
     [](PhysicsScene& s) -> Reach {
       auto& box = s.Box("Target", {3, 0, 0});
       return [&box](bool near) { box.size.x = near ? 6.0f : 1.0f; };
     }},
    {"SphereCenter",
     [](PhysicsScene& s) -> Reach {
       auto& sphere = s.Sphere("Target", {0, 0, 3});
       return [&sphere](bool near) { sphere.center.z = near ? -3.0f : 0.0f; };
     }},
    {"SphereRadius",
     [](PhysicsScene& s) -> Reach {
       auto& sphere = s.Sphere("Target", {0, 0, 3});
       return [&sphere](bool near) { sphere.radius = near ? 3.0f : 0.5f; };
     }},
    {"CapsuleCenter",
     [](PhysicsScene& s) -> Reach {
       auto& capsule = s.Capsule("Target", {-3, 0, 0});
       return [&capsule](bool near) { capsule.center.x = near ? 3.0f : 0.0f; };
     }},
    {"CapsuleRadius",
     [](PhysicsScene& s) -> Reach {
       auto& capsule = s.Capsule("Target", {-3, 0, 0});
       return [&capsule](bool near) { capsule.radius = near ? 3.0f : 0.5f; };
     }},
    {"CapsuleHeight",
     [](PhysicsScene& s) -> Reach {
       auto& capsule = s.Capsule("Target", {0, 3, 0});
       return [&capsule](bool near) { capsule.height = near ? 8.0f : 2.0f; };
     }},
    {"CapsuleDirection",
     [](PhysicsScene& s) -> Reach {
       auto& capsule = s.Capsule("Target", {0, 2.5f, 0}, 0.5f, 5.0f);
       return [&capsule](bool near) { capsule.direction = near ? 1 : 2; };
     }},
    {"StaticPosition",
     [](PhysicsScene& s) -> Reach {
       Transform& t = s.Box("Target", {3, 0, 0}).transform();
       return [&t](bool near) { t.set_position(near ? Vector3::zero : Vector3{3, 0, 0}); };
     }},
    {"StaticParentScale",
     [](PhysicsScene& s) -> Reach {
       Transform& parent = s.world.Create("Parent").transform();
       s.Box("Target", {3, 0, 0}).transform().SetParent(&parent);
       return [&parent](bool near) { parent.set_localScale(Vector3::one * (near ? 0.1f : 1.0f)); };
     }},
    {"ControllerCenter",
     [](PhysicsScene& s) -> Reach {
       GameObject& o = s.world.Create("Target");
       o.transform().set_position({3, 0, 0});
       auto& controller = o.AddComponent<CharacterController>();
       return [&controller](bool near) { controller.center.x = near ? -3.0f : 0.0f; };
     }},
    {"ControllerRadius",
     [](PhysicsScene& s) -> Reach {
       GameObject& o = s.world.Create("Target");
       o.transform().set_position({3, 0, 0});
       auto& controller = o.AddComponent<CharacterController>();
       return [&controller](bool near) { controller.radius = near ? 3.0f : 0.5f; };
     }},
    {"ControllerHeight",
     [](PhysicsScene& s) -> Reach {
       GameObject& o = s.world.Create("Target");
       o.transform().set_position({0, 3, 0});
       auto& controller = o.AddComponent<CharacterController>();
       return [&controller](bool near) { controller.height = near ? 8.0f : 2.0f; };
     }},
};

class StepColliderChanges : public ::testing::TestWithParam<Case> {};

TEST_P(StepColliderChanges, AreSeenByTheNextStep) {
  PhysicsScene scene;
  Journal j;
  SphereCollider& probe = scene.Sphere("Probe", Vector3::zero, 0.5f, true);
  probe.gameObject().AddComponent<Rigidbody>().isKinematic = true;
  probe.gameObject().AddComponent<PhysicsListener>(&j);
  const Reach reach = GetParam().build(scene);
  const Collider& target = *GameObject::Find("Target")->GetComponent<Collider>();
  reach(false);
  scene.FixedSteps(3);
  EXPECT_EQ(j, Journal{}) << "out of reach";

  reach(true);
  (void)target.bounds();  // a query between steps makes the kept shape again before the step does
  scene.FixedSteps();
  EXPECT_EQ(j, Journal{"Probe.TriggerEnter Target"});

  reach(false);
  scene.FixedSteps();
  EXPECT_EQ(j, (Journal{"Probe.TriggerEnter Target", "Probe.TriggerExit Target"}));
}

INSTANTIATE_TEST_SUITE_P(EveryField, StepColliderChanges, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace engine::testing
