// The projection source: the grid, rays onto a wall (with the surface offset, the grid offset and
// in 2-D), misses, the one-time projection, copies, and the Projection mode in the preparation.
#include "effects/sources/projection_source.h"

#include <gtest/gtest.h>

#include "platform/physics/collider_2d.h"
#include "platform/physics/primitive_colliders.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::Color32;
using engine::Vector3;
using testing::ParticleFixture;

// A w x h image; the pixels listed in `clear` are transparent, the others red with their index
// in green.
engine::AssetRef<engine::Texture2D> Image(int w, int h, std::vector<int> clear = {}) {
  // Green holds the index in eight bits, so it identifies a pixel only while the image has at most
  // 256 of them.
  auto image = engine::AssetRef<engine::Texture2D>::Make(w, h);
  engine::Array<Color32> pixels(w * h);
  for (int i = 0; i < w * h; ++i) pixels[i] = Color32(255, static_cast<std::uint8_t>(i), 0, 255);
  for (int i : clear) pixels[i] = Color32(0, 0, 0, 0);
  image->SetPixels32(pixels);
  image->Apply();
  return image;
}

// The check is on the length of the difference, so the error of all three axes together must stay
// under 1e-4. A NaN in either point also fails, since no comparison with NaN is true.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_LT(Vector3::Distance(actual, expected), 1e-4f) << actual.ToString() << " != " << expected.ToString();
}

// The fixture sets the image and the transform but doesn't call Initialize, so a test can still
// change the offset, rotation or image before the grid is built.
class ProjectionSourceTest : public ParticleFixture {
 protected:
  ProjectionSourceTest() {
    // The wall is 1 deep and centred at z 5.5, so its near face is at z 5. It spans -5 to 5 in x
    // and y, wide enough for every ray of the small grid.
    wall.transform().set_position({0, 0, 5.5f});
    wall.transform().set_localScale({10, 10, 1});
    wall.AddComponent<engine::BoxCollider>();
    projection.texture = Image(2, 2);
    projection.transform = &projector.transform();
  }

  engine::GameObject& projector = world.Create("Projector");
  engine::GameObject& wall = world.Create("Wall");
  ProjectionSource projection;
};

TEST_F(ProjectionSourceTest, TheGridLandsOnTheWallInFrontOfTheProjector) {
  projection.Initialize();
  ASSERT_EQ(projection.positionCount(), 4);
  // Points run row by row with a spacing of 0.1: point k of this 2 x 2 image has column k % 2
  // along x and row k / 2 along y, so point 3 is at (0.1, 0.1).
  const std::vector<Vector3> grid = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0.1f, 0.1f, 0}};
  for (std::size_t k = 0; k < 4; ++k) ExpectNear(projection.gridPositions[k], grid[k]);
  struct Case {
    float surfaceOffset;
    float z;
  };
  // The surface offset lifts the landing point off the wall, back towards the projector: 5 - 0.2 =
  // 4.8. The normal and the hit transform must not depend on it.
  for (const Case c : {Case{0, 5}, Case{0.2f, 4.8f}}) {
    projection.surfaceOffset = c.surfaceOffset;
    // The projector's transform is captured before each cast, so a test that calls Update itself
    // has to take the snapshot first.
    projection.SnapshotTransform();
    projection.Update();
    for (int k = 0; k < 4; ++k) {
      ExpectNear(projection.GetPosition(k), grid[static_cast<std::size_t>(k)] + Vector3(0, 0, c.z));
      EXPECT_EQ(projection.GetNormal(k), Vector3(0, 0, -1));
      EXPECT_TRUE(projection.GetHit(k));
      EXPECT_EQ(projection.GetHitTransform(k), engine::Ref<engine::Transform>(&wall.transform()));
    }
  }
  // Colour indices wrap round the colour count, so one past a full round is colour 1 again.
  EXPECT_EQ(projection.GetColor(projection.colorCount() + 1), projection.GetColor(1));
}

TEST_F(ProjectionSourceTest, TheOffsetMovesTheOriginsAlongTheProjectorsScaledAxis) {
  // The scale of 2 acts on both the offset and the grid: 1 becomes 2, and point 3's 0.1 becomes
  // 0.2, which puts it at (2.2, 0.2). The depth stays 5 because the wall hasn't moved.
  projection.offset = {1, 0};
  projector.transform().set_localScale({2, 2, 2});
  projection.Initialize();
  projection.SnapshotTransform();
  projection.Update();
  ExpectNear(projection.GetPosition(0), {2, 0, 5});
  ExpectNear(projection.GetPosition(3), {2.2f, 0.2f, 5});
}

TEST_F(ProjectionSourceTest, AMissParksThePoint) {
  projector.transform().set_rotation(engine::Quaternion::Euler(0, 180, 0));  // away from the wall
  projection.Initialize();
  projection.SnapshotTransform();
  projection.ProjectPoint(5);  // 5 mod 4: point 1
  // A miss still overwrites the point with fixed values, so they are compared exactly. Code that
  // needs to know whether a ray landed has to ask GetHit, as the parked position and normal look
  // like ordinary ones.
  EXPECT_EQ(projection.GetPosition(1), Vector3(0, 100000, 0));
  EXPECT_EQ(projection.GetNormal(1), Vector3(0, 0, 1));
  EXPECT_FALSE(projection.GetHit(1));
  EXPECT_FALSE(projection.GetHitTransform(1));
}

TEST_F(ProjectionSourceTest, TwoDimensionalRaysLandInThePlane) {
  engine::GameObject& post = world.Create("Post");
  // The post is 1 wide and centred at x 5.5, so its near face is at x 5, with the normal pointing
  // back along -x.
  post.transform().set_position({5.5f, 0, 0});
  post.transform().set_localScale({1, 10, 1});
  post.AddComponent<engine::BoxCollider2D>();
  projector.transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));  // forward is +x
  projection.collisionType = 1;
  projection.Initialize();
  projection.SnapshotTransform();
  projection.Update();
  // Point 2 is in column 0 of row 1. The quarter turn carries columns along z but leaves rows
  // along y, so this origin stays at z 0 and keeps its height of 0.1.
  ExpectNear(projection.GetPosition(2), {5, 0.1f, 0});
  EXPECT_EQ(projection.GetNormal(2), Vector3(-1, 0, 0));
}

TEST_F(ProjectionSourceTest, PixelsOfAlphaZeroAreDroppedUnlessKept) {
  // Dropping pixels 0 and 3 leaves pixels 1 and 2, packed together as points 0 and 1. A point's
  // index therefore differs from its pixel's index once something is dropped.
  projection.texture = Image(2, 2, {0, 3});
  projection.Initialize();
  ASSERT_EQ(projection.positionCount(), 2);
  ExpectNear(projection.gridPositions[1], {0, 0.1f, 0});  // pixel 2 keeps its row and column
  manager->keepTransparentPixels = true;
  // The setting is read while the grid is built, so changing it takes another Initialize, which
  // replaces the earlier grid.
  projection.Initialize();
  EXPECT_EQ(projection.positionCount(), 4);

  // With no points left there is no count to wrap an index by, so even index 0 has to throw.
  projection.texture = Image(1, 1, {0});
  manager->keepTransparentPixels = false;
  projection.Initialize();
  EXPECT_EQ(projection.positionCount(), 0);
  EXPECT_THROW((void)projection.GetPosition(0), engine::IndexOutOfRangeError);
  EXPECT_THROW((void)projection.GetColor(0), engine::IndexOutOfRangeError);
  EXPECT_THROW(projection.ProjectPoint(0), engine::IndexOutOfRangeError);
}

TEST_F(ProjectionSourceTest, AOneTimeProjectionCastsWhenItIsInitialised) {
  projection.projectEveryFrame = false;
  projection.Initialize();
  // No snapshot or Update is called here: Initialize alone has to read the projector and cast
  // every ray.
  EXPECT_TRUE(projection.GetHit(3));
  ExpectNear(projection.GetPosition(3), {0.1f, 0.1f, 5});
  EXPECT_FALSE(projection.placed);
}

TEST_F(ProjectionSourceTest, ACopyHasArraysOfItsOwn) {
  projection.Initialize();
  // The copy is made after Initialize, so it takes over a finished grid and can project at once.
  // Its hits must not show up in the original, which never cast, while the texture remains shared.
  const auto copy = projection.Clone();
  copy->SnapshotTransform();
  copy->Update();
  EXPECT_TRUE(copy->GetHit(0));
  EXPECT_FALSE(projection.GetHit(0));
  EXPECT_EQ(copy->texture, projection.texture);
}

// The Projection mode in both simulation spaces: a projector that projects every frame follows
// the wall; one projected once stays where it landed.
class ProjectionModeTest : public ParticleFixture,
                           public ::testing::WithParamInterface<engine::ParticleSimulationSpace> {};

TEST_P(ProjectionModeTest, ParticlesSitWhereTheRaysHit) {
  ParticleEngineSystem& s = MakeSystem(8, 10.0f);
  s.particleSystem->main.simulationSpace = GetParam();
  engine::GameObject& wall = world.Create("Wall");
  wall.transform().set_position({0, 0, 5.5f});
  wall.transform().set_localScale({10, 10, 1});
  wall.AddComponent<engine::BoxCollider>();
  engine::GameObject& projector = world.Create("Projector");
  s.projection->transform = &projector.transform();
  s.sourceMode = ParticleSourceMode::Projection;
  world.StepFrames(2);  // no texture: no pass, no error
  s.projection->texture = Image(2, 2);
  s.colorSource = ColorSource::Source;
  world.StepFrames(2);
  // Passes may still be running when the step returns, so the arrays are read only after the
  // system is idle.
  s.WaitIdle();
  ExpectNear(s.particleArrays.targetPosition[0], {0, 0, 5});
  // Eight particles share four points, so particle 7 takes point 3, the far corner of the grid.
  ExpectNear(s.particleArrays.targetPosition[7], {0.1f, 0.1f, 5});  // 7 mod 4
  EXPECT_NEAR(s.particles[2].startColor.g, 2, 1);                   // pixel 2's colour
  EXPECT_EQ(s.particles[2].startColor.r, 255);
  EXPECT_TRUE(s.projection->placed);

  // The wall's near face moves to 8.5 - 0.5 = 8, and the targets must follow without another
  // Initialize.
  wall.transform().set_position({0, 0, 8.5f});
  world.StepFrames(2);
  s.WaitIdle();
  ExpectNear(s.particleArrays.targetPosition[0], {0, 0, 8});

  // The face is now at z 3, but with projection each frame switched off the targets must keep the
  // last landing at 8.
  s.projection->projectEveryFrame = false;
  wall.transform().set_position({0, 0, 3.5f});
  world.StepFrames(2);
  s.WaitIdle();
  ExpectNear(s.particleArrays.targetPosition[0], {0, 0, 8});
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(BothSpaces, ProjectionModeTest,
                         ::testing::Values(engine::ParticleSimulationSpace::Local,
                                           engine::ParticleSimulationSpace::World));

TEST_F(ParticleFixture, AProjectionThatDropsEveryPixelQueuesNoPass) {
  ParticleEngineSystem& s = MakeSystem(4, 10.0f);
  s.projection->texture = Image(2, 1, {0, 1});
  s.sourceMode = ParticleSourceMode::Projection;
  world.StepFrames(2);
  s.WaitIdle();
  // The particle's life shows whether a pass ran: it must be exactly the same three frames later.
  // The projection still counts as initialized, so that flag alone doesn't mean there are points
  // to use.
  const float life = s.particleArrays.life[0];
  world.StepFrames(3);
  s.WaitIdle();
  EXPECT_EQ(s.particleArrays.life[0], life);
  EXPECT_TRUE(s.projection->initialized);
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

TEST_F(ParticleFixture, CreateProjectionGivesTheSystemANewUntexturedProjection) {
  ParticleEngineSystem& s = MakeSystem(2, 1.0f);
  EXPECT_TRUE(s.projection->transform);  // the system's own, from its creation
  // The returned projection is the one the system now holds, so setting it up configures the
  // system. Unlike the one it replaces, it has no transform until the caller gives it one.
  const auto projection = ParticleEngineApi::CreateProjection(s);
  EXPECT_EQ(s.projection, projection);
  EXPECT_FALSE(projection->transform);
  EXPECT_FALSE(projection->initialized);
}

}  // namespace
}  // namespace effects
