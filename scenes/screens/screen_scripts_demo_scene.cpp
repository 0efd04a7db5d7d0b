// The small screen scripts of the world, seen by a camera looking along +z:
//   the door       a door whose leaf swings open or shut on the F key while the visitor stands
//                  in its doorway, where a hint is shown at the bottom of the screen
//   the visitor    walked sideways by the joystick at the bottom left (130, 130)
//   the pinwheel   spins about its axis at a speed drawn at the start (--seed repeats it)
//   the flower     wobbles 40 degrees either way
//   the belt       its texture scrolls sideways
//   the lawn       a click on it plants a flower where it lands
// The markers pick what the log reports (marked_object_reporter.h): EmptyBehaviourA the turning
// things, EmptyBehaviourB the scrolling one.
#include <string>

#include "game/common/empty_behaviours.h"
#include "game/widgets/click_spawner.h"
#include "game/widgets/proximity_door.h"
#include "game/widgets/random_spinner.h"
#include "game/widgets/screen_script_names.h"
#include "game/widgets/texture_offset_scroller.h"
#include "game/widgets/wobble_rotator.h"
#include "input/virtual_controls/virtual_joystick.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "scenes/kit/demo_scene_kit.h"
#include "scenes/kit/scene_kit.h"
#include "scenes/screens/marked_object_reporter.h"
#include "scenes/screens/screen_demo_kit.h"
#include "scenes/screens/screen_demo_scenes.h"
#include "scenes/touch/control_reporters.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace screen_demo;

constexpr Vector3 kDoorPosition{3.0f, 0.0f, 0.0f};
constexpr Vector3 kDoorwaySize{2.0f, 2.0f, 2.0f};  // the trigger the visitor steps into
constexpr float kDoorTurnSpeed = 4.0f;
constexpr Vector3 kVisitorPosition{-4.0f, 0.0f, 0.0f};
constexpr float kVisitorSpeed = 5.0f;  // units per second at a full push of the stick

GameObject& Box(std::string name, const Vector3& position, const Vector3& size, const Color& color,
                std::string label) {
  GameObject& box = Shape(std::move(name), position, color, std::move(label));
  box.transform().set_localScale(size);
  box.AddComponent<engine::BoxCollider>();
  return box;
}

game::ProximityDoor& Door() {
  GameObject& door = Shape("Door", kDoorPosition, Color::grey, "door");
  auto& doorway = door.AddComponent<engine::BoxCollider>();
  doorway.isTrigger = true;
  doorway.size = kDoorwaySize;
  GameObject& leaf = kit::Node("DoorLeaf", &door);
  leaf.AddComponent<engine::MeshRenderer>().set_sharedMaterial(demo_scene::ColorMaterial(Color::yellow));
  leaf.AddComponent<game::EmptyBehaviourA>();
  auto& proximity = door.AddComponent<game::ProximityDoor>();
  proximity.door = leaf.transform();
  proximity.turnSpeed = kDoorTurnSpeed;
  return proximity;
}

void Visitor() {
  GameObject& visitor = Box("Visitor", kVisitorPosition, Vector3::one, Color::cyan, "visitor");
  visitor.tag = std::string(game::DoorOpenerTag);
  auto& body = visitor.AddComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;

  constexpr int kSide = 64;  // pixels of the textures the stick is drawn with
  auto& stick = kit::Node("MoveJoystick").AddComponent<input::VirtualJoystick>();
  stick.isActivated = true;
  stick.yAxisEnabled = false;
  stick.speed = engine::Vector2(kVisitorSpeed, 0.0f);
  stick.set_XTarget(engine::Ref<engine::Transform>(&visitor.transform()));
  stick.set_XAction(input::AxisAction::TranslateWorld);
  stick.xActionAxis = input::ActionAxis::X;
  stick.zoneTexture = PlainTexture("JoystickZone", kSide);
  stick.thumbTexture = PlainTexture("JoystickThumb", kSide);
  stick.deadZoneTexture = PlainTexture("JoystickDeadZone", kSide);
}

void Turners() {
  GameObject& pinwheel = Shape("Pinwheel", {-4.0f, 3.5f, 0.0f}, Color::magenta, "pinwheel");
  pinwheel.AddComponent<game::RandomSpinner>();
  pinwheel.AddComponent<game::EmptyBehaviourA>();
  GameObject& flower = Shape("Wobbler", {0.0f, 3.5f, 0.0f}, Color::red, "wobbling flower");
  flower.AddComponent<game::WobbleRotator>();
  flower.AddComponent<game::EmptyBehaviourA>();
  GameObject& belt = Shape("Belt", {4.0f, 3.5f, 0.0f}, Color::white, "belt");
  belt.transform().set_localScale({3.0f, 0.5f, 1.0f});
  belt.AddComponent<game::TextureOffsetScroller>();
  belt.AddComponent<game::EmptyBehaviourB>();
}

void Lawn() {
  GameObject& lawn = Box("Lawn", {3.0f, -3.0f, 0.0f}, {6.0f, 1.5f, 1.0f}, Color::green, "lawn");
  lawn.AddComponent<game::ClickSpawner>().prefab =
      engine::Prefab{"Flower", []() -> GameObject& { return Shape("Flower", {}, Color::yellow, "flower"); }};
}

}  // namespace

void BuildScreenScriptsDemoScene() {
  kit::MainCamera();
  demo_scene::Gestures();  // the joystick's touches
  game::ProximityDoor& door = Door();
  Visitor();
  Turners();
  Lawn();
  ReportMarkedObjects(kit::Node("MarkedReport"), door);
}

}  // namespace scenes
