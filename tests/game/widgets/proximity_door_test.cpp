// The door: it settles on its goal from any closed angle (also across 0/360 degrees), the F key
// works only while the tagged opener is inside the trigger, and the hint label shows meanwhile.
#include "game/widgets/proximity_door.h"

#include <gtest/gtest.h>

#include <string>

#include "game/widgets/screen_script_names.h"
#include "platform/gui/gui_draw_list.h"
#include "platform/input/input_feed.h"
#include "platform/input/screen.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/object/game_object.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/headless_world.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;

// Far enough out that a body waiting here does not touch the door's trigger at the origin.
const Vector3 kFarAway{50.0f, 0.0f, 0.0f};

// Tests drive the door through simulated bodies and key presses rather than by calling its
// handlers. The pointers refer to objects of the latest BuildDoor call.
class ProximityDoorTest : public ::testing::Test {
 protected:
  // The door frame (trigger and script) at the origin with its leaf at `closedY` degrees, and two
  // kinematic bodies far away: the tagged opener and an untagged passer-by.
  void BuildDoor(float closedY, float turnSpeed, bool withLeaf = true) {
    world.Build([&] {
      GameObject& frame = world.Create("FrontDoor");
      frame.AddComponent<engine::BoxCollider>().isTrigger = true;
      door = &frame.AddComponent<ProximityDoor>();
      door->turnSpeed = turnSpeed;
      if (withLeaf) {
        GameObject& leaf = world.Create("Leaf", &frame);
        // The leaf must have its closed angle before the step below, because Start records that
        // angle and derives the open one from it.
        leaf.transform().set_rotation(Quaternion::Euler(0.0f, closedY, 0.0f));
        door->door = leaf.transform();
      }
      opener = &Body("Player", std::string(DoorOpenerTag));
      passerBy = &Body("Cat", "Untagged");
    });
    world.Step();
  }

  GameObject& Body(const std::string& name, const std::string& tag) {
    GameObject& body = world.Create(name);
    body.tag = tag;
    body.AddComponent<engine::BoxCollider>();
    // A kinematic body takes part in trigger detection but is not moved by gravity or contacts, so
    // it stays where MoveTo puts it.
    body.AddComponent<engine::Rigidbody>().isKinematic = true;
    body.transform().set_position(kFarAway);
    return body;
  }

  void MoveTo(GameObject& body, const Vector3& position) {
    body.transform().set_position(position);
    world.StepFrames(3);  // past a fixed step
  }

  // The release gets its own frame, so that a second call counts as a new press and not as a key
  // still held.
  void PressF() {
    engine::InputFeed::SetKey(engine::KeyCode::F, true);
    world.Step();
    engine::InputFeed::SetKey(engine::KeyCode::F, false);
    world.Step();
  }

  // The angle between two rotations ignores how the degrees are written: 388 and 28 give the same
  // result, so goals above 360 need no wrapping here.
  [[nodiscard]] float AngleTo(float y) const {
    return Quaternion::Angle(door->door->rotation(), Quaternion::Euler(0.0f, y, 0.0f));
  }

  [[nodiscard]] static bool LabelDrawn() {
    for (const auto& command : engine::GuiDrawList::OfKind(engine::GuiDrawKind::Label))
      if (command.text == DoorHintText) return true;
    return false;
  }

  engine::testing::HeadlessWorld world;
  ProximityDoor* door = nullptr;
  GameObject* opener = nullptr;
  GameObject* passerBy = nullptr;
};

// The closed angles are picked so that adding 88 crosses the awkward places: 100 opens to 188,
// past the half turn, 272 lands exactly on 360, 300 reaches 388 and 359.5 reaches 447.5, which is
// 87.5.
TEST_F(ProximityDoorTest, TheLeafSettlesOnTheGoalFromAnyClosedAngle) {
  for (const float closedY : {0.0f, 100.0f, 272.0f, 300.0f, 359.5f}) {
    SCOPED_TRACE(closedY);
    BuildDoor(closedY, 4.0f);
    door->isOpen = true;
    const float openY = closedY + 88.0f;
    float previous = AngleTo(openY);
    for (int frame = 0; frame < 180; ++frame) {  // 3 s
      world.Step();
      const float angle = AngleTo(openY);
      // The small tolerance absorbs rounding near the goal, where the angle hardly changes between
      // frames.
      ASSERT_LE(angle, previous + 1e-3f) << "frame " << frame;  // never turns away: no spinning
      previous = angle;
    }
    EXPECT_LT(AngleTo(openY), 0.1f);
    // The leaf may report 28 where the goal is 388, so the two are compared by their shortest
    // difference instead of by value.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(door->door->eulerAngles().y, openY), 0.0f, 0.1f);

    door->isOpen = false;
    world.StepFrames(180);
    EXPECT_LT(AngleTo(closedY), 0.1f);
    // The next pass builds objects with the same names at the same places in this world, so the
    // old door and bodies must be gone first. The leaf goes with its parent.
    engine::Object::Destroy(&door->gameObject());
    engine::Object::Destroy(opener);
    engine::Object::Destroy(passerBy);
    world.Step();
  }
}

TEST_F(ProximityDoorTest, StartRecordsTheAnglesAndCentresTheLabel) {
  BuildDoor(30.0f, 0.0f);
  EXPECT_TRUE(door->ready);
  EXPECT_NEAR(door->closedAngles.y, 30.0f, 1e-3f);
  // The open angle is the closed one plus 88 degrees: 30 + 88 = 118.
  EXPECT_NEAR(door->openAngles.y, 118.0f, 1e-3f);
  const engine::Vector2 size = door->labelStyle.CalcSize(door->hintText);
  // The width is halved as an integer before the conversion, so an odd width loses its half pixel;
  // the exact comparison depends on doing it in the same order.
  EXPECT_EQ(door->labelRect.x, static_cast<float>(engine::Screen::width() / 2) - size.x / 2.0f);
  EXPECT_EQ(door->labelRect.y, static_cast<float>(engine::Screen::height()) - (size.y + 5.0f));
  EXPECT_EQ(door->labelRect.width, size.x);
  EXPECT_EQ(door->labelRect.height, size.y);
}

TEST_F(ProximityDoorTest, FOpensAndShutsOnlyWhileTheOpenerIsInside) {
  BuildDoor(0.0f, 0.0f);  // turn speed 0: the leaf never moves
  // The opener is still far away, so the key must change nothing.
  PressF();
  EXPECT_FALSE(door->isOpen);
  EXPECT_FALSE(LabelDrawn());

  // An untagged body entering the trigger does not count; only the opener's tag sets the flag.
  MoveTo(*passerBy, Vector3::zero);
  EXPECT_FALSE(door->playerInside);
  MoveTo(*opener, Vector3::zero);
  EXPECT_TRUE(door->playerInside);
  EXPECT_TRUE(LabelDrawn());
  PressF();
  EXPECT_TRUE(door->isOpen);
  PressF();
  EXPECT_FALSE(door->isOpen);
  EXPECT_LT(AngleTo(0.0f), 1e-3f);

  MoveTo(*passerBy, kFarAway);  // any collider leaving counts as the opener leaving
  // The opener itself still stands at the origin, yet the flag is cleared, so the key and the
  // label stop working until something tagged enters again.
  EXPECT_FALSE(door->playerInside);
  EXPECT_FALSE(LabelDrawn());
  PressF();
  EXPECT_FALSE(door->isOpen);
}

TEST_F(ProximityDoorTest, WithoutALeafOneErrorLineAndNothingElse) {
  BuildDoor(0.0f, 4.0f, false);
  // The message starts with the object's name and the script's type in brackets, followed by the
  // fixed text, and it is the only error logged.
  EXPECT_EQ(world.log().Messages(LogLevel::Error),
            std::vector<std::string>{"FrontDoor (ProximityDoor)" + std::string(DoorMissingMessage)});
  EXPECT_FALSE(door->ready);
  // The opener inside and a key press would normally open the door and show the label; without a
  // leaf the door stays inert and the error is not repeated on later frames.
  MoveTo(*opener, Vector3::zero);
  PressF();
  EXPECT_FALSE(door->isOpen);
  EXPECT_FALSE(LabelDrawn());
  EXPECT_EQ(world.log().Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace game
