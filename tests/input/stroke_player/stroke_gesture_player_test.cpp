#include "input/stroke_player/stroke_gesture_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/cursor.h"
#include "platform/input/input_feed.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/render/shader.h"
#include "platform/testing/headless_world.h"

namespace input {
namespace {

using engine::GameObject;
using engine::InputFeed;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

// Journal of every player message that reached its object, as "object:message".
std::vector<std::string>& Received() {
  static std::vector<std::string> received;
  return received;
}

class MessageJournal final : public engine::Script {
 public:
  ENGINE_COMPONENT(MessageJournal)
  static const engine::MethodTable& Table() {
    static const engine::MethodTable table =
        engine::MethodTable::Of<MessageJournal>()
            .Add(std::string(SurfaceAimedMessageA), &MessageJournal::AimedA)
            .Add(std::string(SurfaceAimedMessageB), &MessageJournal::AimedB)
            .Add(std::string(ClickTargetMessage), &MessageJournal::Clicked)
            .Add(std::string(GestureMatchedMessage), &MessageJournal::Matched)
            .Add(std::string(GestureFailedMessage), &MessageJournal::Failed);
    return table;
  }
  const engine::MethodTable& Methods() const override { return Table(); }

 private:
  void Note(std::string_view message) { Received().push_back(name() + ":" + std::string(message)); }
  void AimedA() { Note(SurfaceAimedMessageA); }
  void AimedB() { Note(SurfaceAimedMessageB); }
  void Clicked() { Note(ClickTargetMessage); }
  void Matched() { Note(GestureMatchedMessage); }
  void Failed() { Note(GestureFailedMessage); }
};

// `count` pointer positions from `from` to `to`, evenly spaced.
std::vector<Vector2> Line(Vector2 from, Vector2 to, int count = 12) {
  std::vector<Vector2> points;
  for (int i = 0; i < count; ++i)
    points.push_back(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(count - 1)));
  return points;
}
const std::vector<Vector2> kHorizontal = Line({100, 300}, {700, 300});
const std::vector<Vector2> kVertical = Line({400, 100}, {400, 700});

// The stroke image of `points` as the player makes it (its default brush), to serve as a template.
engine::AssetRef<engine::Texture2D> TemplateOf(const std::vector<Vector2>& points) {
  StrokeRecognizer recognizer;
  for (const Vector2& p : points) recognizer.points.Add(Vector3(p.x, p.y, 0.0f));
  return recognizer.CreateStrokeTexture();
}

// A main camera at the origin looking along +z, the player on it, and a surface 2 units ahead
// (within the 2.5 ray) carrying a journal of the messages it receives.
class StrokePlayerTest : public ::testing::Test {
 protected:
  StrokePlayerTest() {
    Received().clear();
    GameObject& cameraObject = world.Create("Main Camera");
    cameraObject.tag = std::string(engine::kMainCameraTag);
    camera = &cameraObject.AddComponent<engine::Camera>();
    player = &cameraObject.AddComponent<StrokeGesturePlayer>();
    surface = &AddAimable("Surface", GestureSurfaceTag);
    world.Step();
    Received().clear();
  }
  ~StrokePlayerTest() override { Received().clear(); }

  GameObject& AddAimable(const std::string& name, std::string_view tag) {
    GameObject& object = world.Create(name);
    object.tag = std::string(tag);
    object.transform().set_position({0.0f, 0.0f, 2.0f});
    object.AddComponent<engine::BoxCollider>();
    object.AddComponent<MessageJournal>();
    return object;
  }

  // Presses at the first point, moves through the others one frame each, and releases in the
  // frame after the last (the release frame is stepped too).
  void Stroke(const std::vector<Vector2>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      InputFeed::SetMousePosition(points[i]);
      if (i == 0) InputFeed::SetMouseButton(0, true);
      world.Step();
    }
    InputFeed::SetMouseButton(0, false);
    world.Step();
  }

  // The result messages received, without the aimed messages.
  static std::vector<std::string> Results() {
    std::vector<std::string> out;
    for (const std::string& r : Received())
      if (r.find(SurfaceAimedMessageA) == std::string::npos) out.push_back(r);
    return out;
  }
  using Messages = std::vector<std::string>;

  engine::testing::HeadlessWorld world;
  engine::Camera* camera = nullptr;
  StrokeGesturePlayer* player = nullptr;
  GameObject* surface = nullptr;
};

TEST_F(StrokePlayerTest, StartMakesAnEmptyTaperingLineAndReportsAMissingMaterial) {
  const engine::Ref<GameObject> line = GameObject::Find(StrokeLineObjectName);
  ASSERT_TRUE(line);
  EXPECT_EQ(player->lineObject, line);
  const engine::LineRenderer& renderer = *player->lineRenderer;
  EXPECT_EQ(&renderer.gameObject(), line.Get());
  EXPECT_EQ(renderer.startColor, engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
  EXPECT_EQ(renderer.endColor, engine::Color::red);
  EXPECT_FLOAT_EQ(renderer.startWidth, 0.2f);
  EXPECT_FLOAT_EQ(renderer.endWidth, 0.0f);
  EXPECT_EQ(renderer.positionCount(), 0);
  EXPECT_EQ(player->Recognizer().brushWidth, 3);
  EXPECT_EQ(world.log().Count(LogLevel::Error, LineMaterialMissingText), 1u);

  // With a material and another stroke width: the material is the line's, and nothing is logged.
  world.log().Clear();
  GameObject& other = world.Create("Other");
  auto& second = other.AddComponent<StrokeGesturePlayer>();
  second.lineMaterial = engine::AssetRef<engine::Material>::Make(engine::Shader::Find("Sprites/Default"));
  second.strokeWidth = 4;
  world.Step();
  EXPECT_EQ(second.lineRenderer->sharedMaterial(), second.lineMaterial);
  EXPECT_EQ(second.Recognizer().brushWidth, 4);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(StrokePlayerTest, HeldPointerDrawsTheLineInFrontOfTheCameraAndReleaseClearsIt) {
  engine::Cursor::lockState = engine::CursorLockMode::Locked;
  engine::Cursor::visible = false;
  const std::vector<Vector2> points = {{100, 200}, {300, 250}, {500, 400}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    InputFeed::SetMousePosition(points[i]);
    InputFeed::SetMouseButton(0, true);
    world.Step();
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
    EXPECT_TRUE(engine::Cursor::visible);
  }
  const engine::LineRenderer& line = *player->lineRenderer;
  ASSERT_EQ(line.positionCount(), 3);
  EXPECT_EQ(player->pointCount, 3);
  ASSERT_EQ(player->Recognizer().points.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Vector3 p = line.GetPosition(i);
    EXPECT_NEAR(p.z, 0.5f, 1e-4f);  // lineDistance in front of the camera
    const Vector3 back = camera->WorldToScreenPoint(p);
    const Vector2& expected = points[static_cast<std::size_t>(i)];
    EXPECT_NEAR(back.x, expected.x, 1e-2f);
    EXPECT_NEAR(back.y, expected.y, 1e-2f);
    EXPECT_EQ(player->Recognizer().points[i], Vector3(expected.x, expected.y, 0.0f));
  }

  InputFeed::SetMouseButton(0, false);
  world.Step();
  EXPECT_EQ(line.positionCount(), 0);
  EXPECT_EQ(player->pointCount, 0);
  EXPECT_EQ(player->Recognizer().points.Count(), 0);
  EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::Locked);
  EXPECT_FALSE(engine::Cursor::visible);
  EXPECT_TRUE(Results().empty());  // three points make no stroke image: no result

  // Without hideCursorAfterGesture the release leaves the cursor as drawing left it.
  player->hideCursorAfterGesture = false;
  InputFeed::SetMouseButton(0, true);
  world.Step();
  InputFeed::SetMouseButton(0, false);
  world.Step();
  EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
  EXPECT_TRUE(engine::Cursor::visible);
}

TEST_F(StrokePlayerTest, StrokeMatchingTheTemplateSendsMatchAndAnotherShapeFails) {
  player->set_TemplateTexture(TemplateOf(kHorizontal));
  Stroke(kHorizontal);
  EXPECT_EQ(Results(), Messages{"Surface:ShowMatch"});
  Received().clear();
  Stroke(kVertical);
  EXPECT_EQ(Results(), Messages{"Surface:ShowNoMatch"});
  EXPECT_EQ(world.log().Count(LogLevel::Error, TemplateMissingText), 0u);
}

// The template stays until replaced: a surface script that sets it once gets every stroke
// scored, also after a click that drew nothing.
TEST_F(StrokePlayerTest, OneTemplateServesEveryStroke) {
  player->set_TemplateTexture(TemplateOf(kHorizontal));
  InputFeed::SetMouseButton(0, true);
  world.Step();
  InputFeed::SetMouseButton(0, false);
  world.Step();
  Stroke(kHorizontal);
  Stroke(kHorizontal);
  EXPECT_EQ(Results(), (Messages{"Surface:ShowMatch", "Surface:ShowMatch"}));

  // A new template replaces it for the following strokes.
  Received().clear();
  player->set_TemplateTexture(TemplateOf(kVertical));
  Stroke(kHorizontal);
  Stroke(kVertical);
  EXPECT_EQ(Results(), (Messages{"Surface:ShowNoMatch", "Surface:ShowMatch"}));
  EXPECT_EQ(world.log().Count(LogLevel::Error, TemplateMissingText), 0u);
}

TEST_F(StrokePlayerTest, ScoreMustExceedTheThreshold) {
  struct Case {
    float threshold;
    const char* result;
  };
  // An identical stroke scores exactly 1.
  for (const Case c : {Case{0.99f, "Surface:ShowMatch"}, Case{1.0f, "Surface:ShowNoMatch"}}) {
    SCOPED_TRACE(c.threshold);
    Received().clear();
    player->set_TemplateTexture(TemplateOf(kHorizontal));
    player->set_MatchThreshold(c.threshold);
    Stroke(kHorizontal);
    EXPECT_EQ(Results(), Messages{c.result});
  }
}

TEST_F(StrokePlayerTest, WithoutATemplateTheStrokeFailsWithTheRecognisersErrorLine) {
  Stroke(kHorizontal);
  EXPECT_EQ(Results(), Messages{"Surface:ShowNoMatch"});
  EXPECT_EQ(world.log().Count(LogLevel::Error, TemplateMissingText), 1u);
}

TEST_F(StrokePlayerTest, ShortStrokeSendsNothingAndTheNextStrokeStartsAfresh) {
  player->set_TemplateTexture(TemplateOf(kHorizontal));
  Stroke(std::vector<Vector2>(kVertical.begin(), kVertical.begin() + 9));  // 9 points: no image
  EXPECT_TRUE(Results().empty());
  EXPECT_EQ(player->Recognizer().points.Count(), 0);
  Stroke(kHorizontal);  // the short stroke's points are not part of this one
  EXPECT_EQ(Results(), Messages{"Surface:ShowMatch"});
}

TEST_F(StrokePlayerTest, AimedSurfaceHearsBothMessagesEveryFrame) {
  world.StepFrames(3);
  EXPECT_EQ(Received(),
            (Messages{"Surface:OnSurfaceAimed", "Surface:OnSurfaceAimedLate", "Surface:OnSurfaceAimed",
                      "Surface:OnSurfaceAimedLate", "Surface:OnSurfaceAimed", "Surface:OnSurfaceAimedLate"}));
  EXPECT_EQ(player->target, engine::Ref<GameObject>(surface));
  EXPECT_EQ(player->Recognizer().points.Count(), 0);

  // Out of reach (the near face 2.7 from the ray's start on the near plane), on the ignore-raycast layer, or
  // with another tag: nothing.
  Received().clear();
  surface->transform().set_position({0.0f, 0.0f, 3.5f});
  world.Step();
  surface->transform().set_position({0.0f, 0.0f, 2.0f});
  surface->layer = engine::kIgnoreRaycastLayer;
  world.Step();
  surface->layer = 0;
  surface->tag = "Untagged";
  InputFeed::SetMouseButton(0, true);
  world.Step();
  EXPECT_TRUE(Received().empty());
  EXPECT_EQ(player->Recognizer().points.Count(), 0);
}

TEST_F(StrokePlayerTest, ClickTargetHearsThePressOnceAndGetsTheResultOfAStrokeEndingOnIt) {
  surface->SetActive(false);
  GameObject& button = AddAimable("Button", ClickTargetTag);
  InputFeed::SetMouseButton(0, true);
  world.StepFrames(3);
  EXPECT_EQ(Received(), Messages{"Button:OnClickTarget"});
  EXPECT_EQ(player->Recognizer().points.Count(), 0);
  InputFeed::SetMouseButton(0, false);
  world.Step();

  // A stroke drawn on the surface whose ray then moves onto the button: the button gets the result.
  Received().clear();
  player->set_TemplateTexture(TemplateOf(kHorizontal));
  button.SetActive(false);
  surface->SetActive(true);
  for (std::size_t i = 0; i < kHorizontal.size(); ++i) {
    InputFeed::SetMousePosition(kHorizontal[i]);
    InputFeed::SetMouseButton(0, true);
    world.Step();
  }
  surface->SetActive(false);
  button.SetActive(true);
  world.Step();
  InputFeed::SetMouseButton(0, false);
  world.Step();
  EXPECT_EQ(Results(), Messages{"Button:ShowMatch"});
}

// On a touch screen the first touch drives the pointer.
TEST_F(StrokePlayerTest, TouchStrokeMatchesLikeAMouseStroke) {
  player->set_TemplateTexture(TemplateOf(kHorizontal));
  for (int round = 0; round < 2; ++round) {
    InputFeed::TouchDown(1, kHorizontal.front());
    world.Step();
    for (std::size_t i = 1; i < kHorizontal.size(); ++i) {
      InputFeed::TouchMove(1, kHorizontal[i]);
      world.Step();
    }
    InputFeed::TouchUp(1);
    world.Step();
  }
  EXPECT_EQ(Results(), (Messages{"Surface:ShowMatch", "Surface:ShowMatch"}));
}

TEST_F(StrokePlayerTest, WithoutAMainCameraTheAimingStepFailsAndTheGameGoesOn) {
  camera->set_enabled(false);
  world.log().Clear();
  world.StepFrames(2);
  EXPECT_EQ(world.log().Count(LogLevel::Error, "MissingReferenceError"), 2u);
  EXPECT_TRUE(Received().empty());
}

}  // namespace
}  // namespace input
