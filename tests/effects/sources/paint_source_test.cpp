// The paint source: the cap, erasing, orphans, refresh from moving objects, 3-D and 2-D paint rays,
// copies, the errors of an empty source, and the Paint mode in the preparation and the pass.
#include "effects/sources/paint_source.h"

#include <gtest/gtest.h>

#include "platform/physics/collider_2d.h"
#include "platform/physics/primitive_colliders.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Color32;
using engine::Vector3;
using testing::ParticleFixture;

constexpr Color32 kRed{255, 0, 0, 255};

class PaintSourceTest : public ParticleFixture {
 protected:
  PaintSourceTest() { paint.Initialize(); }

  int Add(Vector3 at, engine::Ref<engine::Transform> parent = nullptr) {
    return paint.AddPaintPosition(std::move(parent), kRed, at, {0, 0, -1});
  }

  PaintSource paint;
};

TEST_F(PaintSourceTest, TheCapKeepsTheNewestPositions) {
  manager->maxPaintPositions = 3;
  std::vector<int> indices;
  for (int k = 1; k <= 5; ++k) indices.push_back(Add({static_cast<float>(k), 0, 0}));
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 2, 2}));
  ASSERT_EQ(paint.paintPositionCount, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(paint.GetPosition(k).x, static_cast<float>(k + 3));

  paint.exceedMaxPositions = true;
  for (int k = 0; k < 20000; ++k) Add({0, 0, 0});
  EXPECT_EQ(paint.paintPositionCount, 20003);
}

TEST_F(PaintSourceTest, EraseRemovesOnlyWhatLiesStrictlyInsideTheRadius) {
  EXPECT_FALSE(paint.EraseInSphere(Vector3::zero, 1));  // nothing to erase
  for (float d : {0.5f, 0.99f, 1.0f, 1.5f}) Add({d, 0, 0});
  Add({0, 0.5f, 0});  // a neighbour inside as well
  EXPECT_TRUE(paint.EraseInSphere(Vector3::zero, 1));
  ASSERT_EQ(paint.paintPositionCount, 2);
  EXPECT_EQ(paint.GetPosition(0), Vector3(1.0f, 0, 0));
  EXPECT_EQ(paint.GetPosition(1), Vector3(1.5f, 0, 0));
  EXPECT_FALSE(paint.EraseInSphere(Vector3::zero, 1));
}

TEST_F(PaintSourceTest, PositionsFollowTheirObjectAndParentlessOnesStay) {
  engine::GameObject& box = world.Create("Box");
  Add({1, 0, 0}, &box.transform());
  Add({7, 7, 7});
  box.transform().set_position({0, 5, 0});
  box.transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(paint.UpdateWorldPositions(), 2);
  EXPECT_LT(Vector3::Distance(paint.GetPosition(0), {0, 5, -1}), 1e-5f);
  EXPECT_EQ(paint.GetNormal(0), Vector3(0, 0, -1));  // in the box's space, as it was painted
  EXPECT_EQ(paint.GetRotation(0), box.transform().rotation());
  EXPECT_EQ(paint.GetPosition(1), Vector3(7, 7, 7));
  EXPECT_EQ(paint.GetNormal(1), Vector3(0, 0, -1));
  const engine::Quaternion never = paint.GetRotation(1);  // never refreshed: all zero
  EXPECT_TRUE(never.x == 0 && never.y == 0 && never.z == 0 && never.w == 0);
}

// A normal painted on a turned object is kept in that object's space: a hit facing -z in the world
// on a box turned 90 degrees about y faces +x in the box.
TEST_F(PaintSourceTest, ThePaintedNormalIsKeptInTheHitObjectsSpace) {
  engine::GameObject& box = world.Create("Box");
  box.transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
  Add({0, 0, 0}, &box.transform());
  EXPECT_LT(Vector3::Distance(paint.GetNormal(0), {1, 0, 0}), 1e-5f) << paint.GetNormal(0);
}

TEST_F(PaintSourceTest, OrphansGoWhenTheirObjectIsDestroyed) {
  engine::GameObject& a = world.Create("A");
  engine::GameObject& b = world.Create("B");
  Add({0, 0, 0}, &a.transform());
  Add({1, 0, 0}, &b.transform());
  Add({2, 0, 0}, &a.transform());
  engine::Object::DestroyImmediate(&a);
  EXPECT_FALSE(paint.RemoveIfOrphan(1));  // B's
  EXPECT_TRUE(paint.RemoveIfOrphan(3));   // 3 mod 3: the first, A's
  EXPECT_EQ(paint.RemoveOrphans(), 1);
  EXPECT_EQ(paint.GetParent(0), engine::Ref<engine::Transform>(&b.transform()));
}

TEST_F(PaintSourceTest, RaysPaintAtTheHitIn3DAnd2D) {
  engine::GameObject& wall = world.Create("Wall");
  wall.transform().set_position({0, 0, 5.5f});
  wall.AddComponent<engine::BoxCollider>();
  EXPECT_TRUE(paint.PaintByRay({{0, 0, 0}, {0, 0, 1}}, kRed));
  EXPECT_EQ(paint.GetPosition(0), Vector3(0, 0, 5));
  EXPECT_EQ(paint.GetParent(0), engine::Ref<engine::Transform>(&wall.transform()));
  EXPECT_EQ(paint.lastPaintPosition, Vector3(0, 0, 5));

  engine::GameObject& post = world.Create("Post");
  post.transform().set_position({5.5f, 0, 0});
  post.AddComponent<engine::BoxCollider2D>();
  paint.collisionType = 1;
  EXPECT_TRUE(paint.PaintByRay({{0, 0, -10}, {1, 0, 0}}, kRed));
  EXPECT_EQ(paint.GetPosition(1), Vector3(5, 0, 0));
  EXPECT_EQ(paint.GetNormal(1), Vector3(-1, 0, 0));

  // Out of the depth range, or nothing ahead: nothing is painted and the last hit stays.
  post.transform().set_position({5.5f, 0, 3});
  EXPECT_FALSE(paint.PaintByRay({{0, 0, 0}, {1, 0, 0}}, kRed));
  paint.collisionType = 0;
  EXPECT_FALSE(paint.PaintByRay({{0, 0, 0}, {0, 1, 0}}, kRed));
  EXPECT_EQ(paint.paintPositionCount, 2);
  EXPECT_EQ(paint.lastPaintPosition, Vector3(5, 0, 0));
}

TEST_F(PaintSourceTest, CopiesShareTheRecordsAndAnEmptyCopyPaintsAtOnce) {
  PaintSource empty;
  empty.Initialize();
  const auto fresh = empty.Clone();
  EXPECT_EQ(fresh->AddPaintPosition(nullptr, kRed, {1, 2, 3}, {0, 1, 0}), 0);

  engine::GameObject& box = world.Create("Box");
  Add({1, 0, 0}, &box.transform());
  const auto copy = paint.Clone();
  box.transform().set_position({0, 1, 0});
  copy->GetWorldPosition(0);
  EXPECT_EQ(paint.GetPosition(0), Vector3(1, 1, 0));  // the same record
  copy->ClearPositions();
  EXPECT_EQ(paint.paintPositionCount, 1);  // its own list
}

TEST_F(PaintSourceTest, AnEmptySourceOrBrushIsAClearErrorNotACrash) {
  EXPECT_THROW((void)paint.GetPosition(0), engine::IndexOutOfRangeError);
  EXPECT_THROW((void)paint.GetColor(3), engine::IndexOutOfRangeError);
  EXPECT_THROW(paint.GetWorldPosition(0), engine::IndexOutOfRangeError);
  EXPECT_FALSE(paint.RemoveIfOrphan(0));
  EXPECT_FALSE(paint.RemoveAt(0));
  Add({0, 0, 0});
  EXPECT_FALSE(paint.RemoveAt(-1));
  EXPECT_FALSE(paint.RemoveAt(1));
  EXPECT_THROW((void)paint.GetPosition(-1), engine::IndexOutOfRangeError);
  EXPECT_THROW((void)paint.brush->GetPixel(0), engine::IndexOutOfRangeError);
  EXPECT_THROW(paint.brush->SetPixel(kRed, 0), engine::IndexOutOfRangeError);

  PaintSource unready;
  EXPECT_THROW(unready.AddPaintPosition(nullptr, kRed, {}, {}), engine::MissingReferenceError);
  EXPECT_THROW((void)unready.PaintByRay({{0, 0, 0}, {0, 0, 1}}, kRed), engine::MissingReferenceError);
}

TEST_F(PaintSourceTest, TheBrushWrapsItsPixels) {
  auto image = engine::AssetRef<engine::Texture2D>::Make(2, 1);
  image->SetPixel(1, 0, engine::Color::red);
  image->Apply();
  paint.brush->SetTexture(image);
  EXPECT_EQ(paint.brush->pixelCount, 2);
  EXPECT_EQ(paint.brush->GetPixel(3), kRed);
  const PaintBrush copy = paint.brush->Clone();
  paint.brush->SetPixel(Color32(), 1);
  EXPECT_EQ(copy.GetPixel(1), kRed);
}

// The Paint mode: the first preparation only initialises the source, a source without positions
// queues no pass, and then every particle sits on its painted position (repeated in layers).
TEST_F(ParticleFixture, PaintModeParticlesSitOnThePaintedPositions) {
  ParticleEngineSystem& s = MakeSystem(5, 10.0f);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  s.paint = std::make_shared<PaintSource>();  // as a scene brings it: not initialised
  s.sourceMode = ParticleSourceMode::Paint;
  s.colorSource = ColorSource::Source;
  world.Step();
  ASSERT_TRUE(s.paint->initialized);
  world.StepFrames(2);
  s.WaitIdle();
  const float life = s.particleArrays.life[0];
  world.StepFrames(2);
  s.WaitIdle();
  EXPECT_EQ(s.particleArrays.life[0], life);  // no positions: no pass

  engine::GameObject& box = world.Create("Box");
  box.transform().set_position({0, 0, 10});
  ParticleEngineApi::Paint(s, &box.transform(), {0, 255, 0, 255}, {1, 0, 10}, {0, 0, -1});
  ParticleEngineApi::Paint(s, nullptr, {0, 0, 255, 255}, {2, 0, 0}, {0, 0, -1});
  s.layerOffset = {0, 1, 0};
  s.layerOffsetMode = LayerOffsetMode::World;
  world.Step();
  box.transform().set_position({0, 3, 10});  // the next preparation picks the move up
  world.Step();
  s.WaitIdle();
  EXPECT_EQ(s.particleArrays.targetPosition[0], Vector3(1, 3, 10));
  EXPECT_EQ(s.particleArrays.targetPosition[1], Vector3(2, 0, 0));
  EXPECT_EQ(s.particleArrays.targetPosition[4], Vector3(1, 5, 10));  // layer 2
  EXPECT_EQ(s.particles[1].startColor.b, 255);
  EXPECT_EQ(ParticleEngineApi::GetPaintPositionCount(s), 2);
  EXPECT_TRUE(ParticleEngineApi::Erase(s, {2, 0, 0}, 0.5f));
  EXPECT_TRUE(ParticleEngineApi::RemovePaintPosition(s, 0));
  world.StepFrames(2);  // empty again: no pass, no error
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

TEST_F(ParticleFixture, PaintModeWithoutAPaintSourceIsAMissingReference) {
  ParticleEngineSystem& s = MakeSystem(2, 1.0f);
  s.paint.reset();
  s.sourceMode = ParticleSourceMode::Paint;
  world.Step();
  EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "no paint source"));
  EXPECT_THROW(ParticleEngineApi::Paint(s, nullptr, kRed, {}, {}), engine::MissingReferenceError);
  ParticleEngineApi::CreatePaint(s);
  EXPECT_EQ(ParticleEngineApi::Paint(s, nullptr, kRed, {}, {}), 0);
  ParticleEngineApi::ClearPaint(s);
  EXPECT_EQ(ParticleEngineApi::GetPaintPositionCount(s), 0);
}

}  // namespace
}  // namespace effects
