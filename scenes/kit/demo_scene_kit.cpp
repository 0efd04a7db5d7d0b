/*
 * Builds ready-made scene objects from small layers of helpers: a node is created, then given a
 * layer, a scale, a collider, a coloured renderer and, for some, a screen label. The cube and ball
 * builders do the shared work, and their named variants and the spawned ball add to what those
 * return. The gesture setup limits picking to two layers, one of which is the shapes' default, so
 * a shape built without a layer argument can be picked. The prefab builders are declared near the
 * top and defined at the end, because the registration between them needs their names.
 */
#include "scenes/kit/demo_scene_kit.h"

#include <utility>

#include "input/demos/demo_names.h"
#include "input/demos/physics_gesture_demo.h"
#include "platform/display/world_label.h"
#include "platform/object/layer_mask.h"
#include "platform/object/prefab.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/scene/resources.h"

namespace scenes::demo_scene {
namespace {

constexpr std::string_view kShaderName = "Standard";

// Adds a renderer on every call, so call it once per object. Each call also gets its own material.
engine::MeshRenderer& Painted(GameObject& object, const engine::Color& color) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.set_sharedMaterial(ColorMaterial(color));
  return renderer;
}

// What the screen and the touchable listing call the object.
void Named(GameObject& object, std::string label) {
  // An existing label is reused, so naming an object again replaces its text instead of adding a
  // second label.
  engine::Ref<engine::WorldLabel> named = object.GetComponent<engine::WorldLabel>();
  if (!named) named = object.AddComponent<engine::WorldLabel>();
  named->text = std::move(label);
}

// ---- The demonstrations' prefabs ----
// A ring around a tapped ball: drawn only, so it never takes a touch from the ball.
GameObject& TapMarker();
// A spawned ball plays like the scene's own balls.
GameObject& SpawnBall();
// The only one of the four prefabs that gets no screen label.
GameObject& SpawnCore();
GameObject& SwipeTrail();

}  // namespace

input::TouchGestureEngine& Gestures() {
  engine::LayerMask::SetLayerName(kTouchableLayer, "Touchable");
  engine::LayerMask::SetLayerName(kSpecialLayer, "Special");
  auto& gestures = Node("Gestures").AddComponent<input::TouchGestureEngine>();
  gestures.pickOnTouch = true;
  // The layer constants are bit positions, not masks: 1 << 8 is 256 and 1 << 9 is 512, giving 768.
  // A shape put on a layer outside these two is not picked.
  gestures.pickLayers = engine::LayerMask{(1 << kTouchableLayer) | (1 << kSpecialLayer)};
  return gestures;
}

engine::AssetRef<engine::Material> ColorMaterial(const engine::Color& color) {
  // A new material per call keeps a later colour change on one object from tinting the others.
  auto material = engine::AssetRef<engine::Material>::Make(engine::Shader::Find(kShaderName));
  material->SetColor(input::ColorPropertyName, color);
  return material;
}

GameObject& Cube(std::string name, const engine::Vector3& position, float size, const engine::Color& color,
                 int layer) {
  GameObject& object = Node(std::move(name), nullptr, position);
  object.layer = layer;
  // The collider is added without dimensions of its own, so this scale sizes it together with the
  // drawn shape.
  object.transform().set_localScale(engine::Vector3(size, size, size));
  object.AddComponent<engine::BoxCollider>();
  Painted(object, color);
  return object;
}

GameObject& Ball(std::string name, const engine::Vector3& position, float size, const engine::Color& color,
                 int layer) {
  GameObject& object = Node(std::move(name), nullptr, position);
  object.layer = layer;
  object.transform().set_localScale(engine::Vector3(size, size, size));
  object.AddComponent<engine::SphereCollider>();
  Painted(object, color);
  return object;
}

GameObject& NamedCube(std::string name, const engine::Vector3& position, float size,
                      const engine::Color& color, int layer) {
  GameObject& object = Cube(std::move(name), position, size, color, layer);
  // `name` was moved from in the call above, so the label must read the object's own name: "Left"
  // becomes "Left cube".
  Named(object, object.name + " cube");
  return object;
}

GameObject& NamedBall(std::string name, const engine::Vector3& position, float size,
                      const engine::Color& color, int layer) {
  GameObject& object = Ball(std::move(name), position, size, color, layer);
  Named(object, object.name + " ball");
  return object;
}

engine::TextMesh& Label(std::string name, GameObject* parent, const engine::Vector3& localPosition,
                        std::string_view text) {
  GameObject& object = Node(std::move(name), parent, localPosition);
  object.AddComponent<engine::MeshRenderer>();
  auto& mesh = object.AddComponent<engine::TextMesh>();
  // The text is copied, so the caller's view need not outlive this call.
  mesh.text = std::string(text);
  return mesh;
}

void RegisterDemoPrefabs() {
  using engine::Prefab;
  using engine::Resources;
  // The builders are passed, not called, and each key must be the same constant the demonstrations
  // load by.
  Resources::Register(std::string(input::TapChildResource), Prefab{"TapMarker", TapMarker});
  Resources::Register(std::string(input::SpawnBallResource), Prefab{"SpawnBall", SpawnBall});
  Resources::Register(std::string(input::SpawnChildResource), Prefab{"SpawnCore", SpawnCore});
  Resources::Register(std::string(input::SwipeTrailResource), Prefab{"SwipeTrail", SwipeTrail});
}

namespace {

GameObject& TapMarker() {
  GameObject& marker = Node("TapMarker");
  Painted(marker, engine::Color::white);
  Named(marker, "tap marker");
  return marker;
}

GameObject& SpawnBall() {
  // The defaults make it white and put it on the touchable layer, so spawned balls can be picked
  // too.
  GameObject& ball = Ball("SpawnBall", {}, 1.0f);
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<input::PhysicsGestureDemo>();
  // Labelled by hand, since NamedBall would call it "SpawnBall ball".
  Named(ball, "spawned ball");
  return ball;
}

GameObject& SpawnCore() {
  GameObject& core = Node("SpawnCore");
  Painted(core, engine::Color::white);
  return core;
}

GameObject& SwipeTrail() {
  GameObject& trail = Node("SwipeTrail");
  // Shrinks the trail to a fifth of full scale on each axis; the tap marker and the core keep
  // theirs.
  trail.transform().set_localScale(engine::Vector3(0.2f, 0.2f, 0.2f));
  Painted(trail, engine::Color::yellow);
  Named(trail, "swipe trail");
  return trail;
}

}  // namespace
}  // namespace scenes::demo_scene
