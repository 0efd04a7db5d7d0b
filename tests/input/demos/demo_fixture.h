#pragma once
// The gesture test scene (tests/input/gestures/gesture_fixture.h) set up for the demonstration
// scripts: a main camera at z = -10 looking along +z that is also the picking camera, picking on
// touch-down on layer 8, the demonstrations' prefabs registered, and helpers that build pickable
// objects with a material, a rigid body or a label, and that feed a pair of fingers.
//
// At z = 0 one world unit is about 66.5 pixels, and the screen centre (512, 384) is the origin.

#include <string>

#include "input/demos/demo_names.h"
#include "platform/object/prefab.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/resources.h"
#include "tests/input/gestures/gesture_fixture.h"

namespace input::testing {

class DemoTest : public GestureTest {
 protected:
  DemoTest() {
    engine::Resources::Clear();
    camera = &AddMainCamera();
    gestures->pickCamera = camera;
    gestures->pickOnTouch = true;
    gestures->pickLayers = engine::LayerMask{1 << kPickLayer};
    RegisterPrefab(TapChildResource, "TapMarker", false);
    RegisterPrefab(SpawnBallResource, "SpawnBall", true);
    RegisterPrefab(SpawnChildResource, "SpawnCore", false);
    RegisterPrefab(SwipeTrailResource, "SwipeTrail", false);
  }
  ~DemoTest() override { engine::Resources::Clear(); }

  static engine::AssetRef<engine::Material> NewMaterial() {
    return engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Standard"));
  }
  // A prefab of one object with a renderer and a material (and a rigid body and collider).
  static void RegisterPrefab(std::string_view path, std::string name, bool body) {
    engine::Resources::Register(
        std::string(path),
        engine::Prefab{name, [name, body]() -> engine::GameObject& {
                         engine::GameObject& o = engine::GameObject::Create(name);
                         o.AddComponent<engine::MeshRenderer>().set_sharedMaterial(NewMaterial());
                         if (body) {
                           o.AddComponent<engine::SphereCollider>();
                           o.AddComponent<engine::Rigidbody>();
                         }
                         return o;
                       }});
  }

  // A pickable box (layer 8) of edge `size` with a renderer whose material colour is white.
  engine::GameObject& AddPickable(const std::string& name, engine::Vector3 position, float size = 2.0f) {
    engine::GameObject& object = AddBox(name, position, kPickLayer, size);
    object.AddComponent<engine::MeshRenderer>().set_sharedMaterial(NewMaterial());
    object.GetComponent<engine::Renderer>()->material()->set_color(engine::Color::white);
    return object;
  }
  // A child named `name` with a text mesh.
  engine::TextMesh& AddLabel(engine::GameObject& parent, std::string_view name) {
    return world.Create(std::string(name), &parent).AddComponent<engine::TextMesh>();
  }
  static engine::Color ColorOf(const engine::GameObject& object) {
    return object.GetComponent<engine::Renderer>()->material()->color();
  }

  // Finger 1 at centre + v / 2 and finger 2 at centre - v / 2.
  static Feed Pair(Feed (*how)(int, float, float), engine::Vector2 v, engine::Vector2 centre = {512, 384}) {
    return Both(how(1, centre.x + v.x * 0.5f, centre.y + v.y * 0.5f),
                how(2, centre.x - v.x * 0.5f, centre.y - v.y * 0.5f));
  }
  static Feed PairDown(engine::Vector2 v, engine::Vector2 centre = {512, 384}) {
    return Pair(&Down, v, centre);
  }
  static Feed PairMove(engine::Vector2 v, engine::Vector2 centre = {512, 384}) {
    return Pair(&Move, v, centre);
  }
  static inline const Feed PairUp = Both(Up(1), Up(2));

  // Feeds and steps one frame.
  std::string StepWith(const Feed& input) {
    input();
    return Step();
  }

  // The reports of `kind` since the fixture began.
  static std::vector<GestureInfoPtr> Reports(GestureEventKind kind) {
    std::vector<GestureInfoPtr> out;
    for (const Report& r : Journal())
      if (r.kind == kind) out.push_back(r.info);
    return out;
  }

  engine::Camera* camera = nullptr;
};

}  // namespace input::testing
