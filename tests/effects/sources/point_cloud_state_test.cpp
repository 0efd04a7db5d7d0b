// Point-cloud states built from textures and meshes, the whole-system blends toward a state, and
// State-mode systems that read them.
#include <gtest/gtest.h>

#include <iterator>

#include "effects/sources/point_cloud_factory.h"
#include "tests/effects/particle_fixture.h"

namespace effects {
namespace {

using engine::AssetRef;
using engine::Color32;
using engine::Vector3;
using testing::ParticleFixture;

// A w x h texture of opaque white pixels but those listed, which are transparent.
AssetRef<engine::Texture2D> Picture(int w, int h, std::initializer_list<int> transparent = {}) {
  auto texture = AssetRef<engine::Texture2D>::Make(w, h);
  engine::Array<Color32> pixels(w * h, Color32(255, 255, 255, 255));
  for (const int i : transparent) pixels[i] = Color32(0, 0, 0, 0);
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

AssetRef<engine::Mesh> Mesh(int vertices) {
  auto mesh = AssetRef<engine::Mesh>::Make();
  engine::Array<Vector3> v(vertices);
  engine::Array<engine::Vector2> uv(vertices);
  for (int i = 0; i < vertices; ++i) {
    v[i] = {static_cast<float>(i), 1, 0};
    uv[i] = {0.5f, 0.5f};
  }
  mesh->set_vertices(v);
  mesh->set_uv(uv);
  return mesh;
}

std::vector<Vector3> Points(const PointCloudSource& state) {
  std::vector<Vector3> points;
  for (int i = 0; i < state.pointCount(); ++i) points.push_back(state.GetPosition(i));
  return points;
}

TEST_F(ParticleFixture, TextureStatesTakeTheVisiblePixelsOnTheirGrid) {
  struct Case {
    int w, h;
    std::initializer_list<int> transparent;
    bool keepTransparent;
    std::vector<Vector3> points;
  };
  const Case cases[] = {
      {4, 2, {1, 6}, false, {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 1, 0}, {1, 1, 0}, {3, 1, 0}}},
      {4,
       2,
       {1, 6},
       true,
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}}},
      {1, 3, {}, false, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},
  };
  for (const Case& c : cases) {
    manager->keepTransparentPixels = c.keepTransparent;
    // Read mode 0 samples the filtered image at pixel corners, which blends a transparent pixel
    // with its neighbours: it keeps the grid only for an opaque image.
    for (const int readMode : {0, 1}) {
      if (readMode == 0 && c.transparent.size() > 0) continue;
      manager->pixelReadMode = readMode;
      PointCloudSource state;
      state.ConstructFromTexture(Picture(c.w, c.h, c.transparent), "grid", nullptr, 1, Vector3::zero);
      EXPECT_EQ(Points(state), c.points) << c.w << "x" << c.h << " read mode " << readMode;
      EXPECT_EQ(state.colorCount(), state.positionCount());
      EXPECT_EQ(state.GetNormal(0), Vector3(0, 0, 1));
      EXPECT_TRUE(state.initialized);
    }
  }
}

TEST_F(ParticleFixture, StateReadersWrapAndApplyOffsetAndScale) {
  PointCloudSource state;
  state.ConstructFromTexture(Picture(4, 2, {1, 6}), "grid", nullptr, 1, Vector3::zero);
  EXPECT_EQ(state.GetPosition(state.positionCount() + 2), state.GetPosition(2));
  state.positions[0] = {3, 4, 0};
  state.offset = {1, 0, 0};
  state.scale = 2;
  EXPECT_EQ(state.GetPosition(0), Vector3(8, 8, 0));
  // The writers take the point itself: past the points is the engine's error, never a std:: one.
  state.SetPosition(1, {5, 0, 0});
  EXPECT_EQ(state.positions[1], Vector3(5, 0, 0));
  EXPECT_THROW(state.SetPosition(state.positionCount(), Vector3::zero), engine::IndexOutOfRangeError);
  EXPECT_THROW(state.SetColor(-1, Color32(0, 0, 0, 0)), engine::IndexOutOfRangeError);
  EXPECT_THROW(state.SetNormal(state.positionCount(), Vector3::zero), engine::IndexOutOfRangeError);
}

TEST_F(ParticleFixture, DepthPushesPointsBackByBrightness) {
  auto depth = AssetRef<engine::Texture2D>::Make(2, 1);
  depth->SetPixels32(engine::Array<Color32>{Color32(255, 255, 255, 255), Color32(128, 128, 128, 255)});
  auto state = std::make_shared<PointCloudSource>();
  state->texture = Picture(2, 1);
  state->depthTexture = depth;
  state->depthScale = 2;
  state->Initialize();
  EXPECT_FLOAT_EQ(state->positions[0].z, -2.0f);
  EXPECT_FLOAT_EQ(state->positions[1].z, 128 * 2.0f / -255.0f);
}

TEST_F(ParticleFixture, MeshStatesAndTheMeshStateSystem) {
  PointCloudSource state;
  state.ConstructFromMesh(Mesh(4), "mesh", nullptr, 1, Vector3::zero);
  EXPECT_EQ(state.GetPosition(5), Vector3(1, 1, 0));
  EXPECT_EQ(state.GetColor(0), Color32(0, 0, 0, 0));
  state.SampleTexture(Mesh(4), Picture(2, 2), "coloured", nullptr, 1, Vector3::zero);
  EXPECT_EQ(state.GetColor(3), Color32(255, 255, 255, 255));
  auto noUv = Mesh(4);
  noUv->set_uv({});
  EXPECT_THROW(state.SampleTexture(noUv, Picture(2, 2), "no uv", nullptr, 1, Vector3::zero),
               engine::ArgumentError);

  ParticleEngineSystem& system = PointCloudFactory::CreateSystemWithMeshState(
      {Mesh(100), Mesh(300), Mesh(200)}, {Picture(2, 2), Picture(2, 2), Picture(2, 2)}, "meshes", nullptr,
      Vector3::zero, engine::Quaternion::identity, 1, {Vector3::zero, Vector3::zero, {0, 0, 1}});
  world.StepFrames(3);
  system.WaitIdle();
  EXPECT_EQ(system.particleCount, 300);
  EXPECT_EQ(system.particles.size(), 300u);
  ASSERT_EQ(system.states.size(), 3u);
  for (int j = 0; j < 3; ++j)
    EXPECT_EQ(system.states[static_cast<std::size_t>(j)]->name, "MeshState" + std::to_string(j));
  EXPECT_EQ(system.states[2]->GetPosition(0), Vector3(0, 1, 1));
}

TEST_F(ParticleFixture, TheStaticInterfaceAppendsStatesWithAndWithoutATransform) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  engine::GameObject& holder = world.Create("Holder");
  engine::Transform* const placed = &holder.transform();
  auto depth = AssetRef<engine::Texture2D>::Make(2, 1);
  depth->SetPixels32(engine::Array<Color32>{Color32(255, 255, 255, 255), Color32(0, 0, 0, 255)});
  using Api = ParticleEngineApi;
  Api::AddMeshState(s, Mesh(3), "mesh", 2, {0, 0, 1});
  Api::AddMeshState(s, Mesh(5), "placed mesh", placed, 1, Vector3::zero);
  Api::AddTextureState(s, Picture(2, 2), "texture", 1, Vector3::zero);
  Api::AddTextureState(s, Picture(3, 1), "placed texture", placed, 1, Vector3::zero);
  Api::AddTextureStateWithDepth(s, Picture(2, 1), depth, "relief", 2, 1, Vector3::zero);
  Api::AddTextureStateWithDepth(s, Picture(2, 1), depth, "placed relief", placed, 2, 1, Vector3::zero);
  Api::AddMeshTextureState(s, Mesh(4), Picture(2, 2), "coloured mesh", 1, Vector3::zero);
  Api::AddMeshTextureState(s, Mesh(4), Picture(2, 2), "placed coloured mesh", placed, 1, Vector3::zero);

  const struct {
    const char* name;
    int points;
    bool hasTransform;
  } expected[] = {{"mesh", 3, false},          {"placed mesh", 5, true},
                  {"texture", 4, false},       {"placed texture", 3, true},
                  {"relief", 2, false},        {"placed relief", 2, true},
                  {"coloured mesh", 4, false}, {"placed coloured mesh", 4, true}};
  ASSERT_EQ(s.states.size(), std::size(expected));
  for (std::size_t k = 0; k < s.states.size(); ++k) {
    const PointCloudSource& state = *s.states[k];
    EXPECT_EQ(state.name, expected[k].name);
    EXPECT_EQ(state.pointCount(), expected[k].points) << state.name;
    EXPECT_EQ(state.transform.Get(), expected[k].hasTransform ? placed : nullptr) << state.name;
  }
  EXPECT_EQ(s.states[0]->GetPosition(1), Vector3(2, 2, 2));
  // The relief reaches the points: white pushes back by the whole depth amount, black not at all.
  for (const std::size_t k : {std::size_t{4}, std::size_t{5}}) {
    EXPECT_FLOAT_EQ(s.states[k]->positions[0].z, -2.0f);
    EXPECT_FLOAT_EQ(s.states[k]->positions[1].z, 0.0f);
  }
  EXPECT_EQ(s.states[6]->GetColor(0), Color32(255, 255, 255, 255)) << "the mesh takes the texture's colours";
}

// Read mode 0 samples each pixel at its lower-left corner: on a 2 x 1 image of red and blue the
// second pixel reads the blend half way between them, not its own blue.
TEST_F(ParticleFixture, SampledPixelsAreReadAtTheirLowerLeftCorner) {
  auto texture = AssetRef<engine::Texture2D>::Make(2, 1);
  texture->SetPixels32(engine::Array<Color32>{Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)});
  texture->Apply();
  EXPECT_EQ(ParticleEngineApi::ReadTexturePixels(*texture)[1], Color32(0, 0, 255, 255));  // raw pixels
  manager->pixelReadMode = 0;
  const std::vector<Color32> sampled = ParticleEngineApi::ReadTexturePixels(*texture);
  ASSERT_EQ(sampled.size(), 2u);
  EXPECT_EQ(sampled[1], Color32(texture->GetPixelBilinear(0.5f, 0.0f)));
  EXPECT_NE(sampled[1], Color32(0, 0, 255, 255));
}

// A state placed by a transform gives its points moved, turned and scaled by it.
TEST(PointCloudState, TheWorldPositionIsThePointPlacedByTheStatesTransform) {
  engine::testing::HeadlessWorld world;
  engine::GameObject& holder = world.Create("Holder");
  holder.transform().set_position({0, 5, 0});
  holder.transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
  holder.transform().set_localScale({2, 2, 2});
  PointCloudSource state;
  state.positions = {{1, 0, 0}, {0, 1, 0}};
  state.transform = &holder.transform();
  EXPECT_LT(Vector3::Distance(state.GetWorldPosition(0), {0, 5, -2}), 1e-5f);
  EXPECT_LT(Vector3::Distance(state.GetWorldPosition(3), {0, 7, 0}), 1e-5f);  // 3 wraps to 1
  state.transform = nullptr;
  EXPECT_THROW((void)state.GetWorldPosition(0), engine::MissingReferenceError);
}

// Every particle takes the colour of its point (wrapping over the state's colours), or one colour.
TEST_F(ParticleFixture, ParticlesTakeTheStatesColoursOrOneColour) {
  ParticleEngineSystem& s = MakeSystem(5, 1.0f);
  s.calculate = false;
  auto state = std::make_shared<PointCloudSource>();
  state->positions = {Vector3::zero};
  state->colors = {Color32(10, 0, 0, 255), Color32(0, 20, 0, 255)};
  s.states.push_back(state);
  ParticleEngineApi::SetColorsFromState(s, 0);
  for (std::size_t i = 0; i < s.particles.size(); ++i)
    EXPECT_EQ(s.particles[i].startColor, state->colors[i % 2]) << i;
  ParticleEngineApi::SetColor(s, engine::Color(0, 0, 1, 1));
  for (const auto& p : s.particles) EXPECT_EQ(p.startColor, Color32(0, 0, 255, 255));
  ParticleEngineApi::SetPositionsFromState(s, *state, 1);
  for (const auto& p : s.particles) EXPECT_EQ(p.position, Vector3::zero);
}

// Every creation form makes one state per texture or per mesh; the mesh forms size the pool for the
// largest mesh and place each mesh by its scale and offset.
TEST_F(ParticleFixture, TheCreationFormsMakeOneStatePerTextureOrMesh) {
  using Api = ParticleEngineApi;
  const auto material = Api::DefaultMaterial();
  const auto turn = engine::Quaternion::identity;
  ParticleEngineSystem& picture =
      Api::CreateSystem(Picture(2, 2), "picture", material, {1, 0, 0}, turn, Vector3::zero, 1.0f);
  EXPECT_EQ(picture.gameObject().name, "picture");
  ASSERT_EQ(picture.states.size(), 1u);
  EXPECT_EQ(picture.states[0]->pointCount(), 4);
  EXPECT_EQ(Api::CreateSystem(std::vector{Picture(2, 1), Picture(3, 1)}).states.size(), 2u);
  ParticleEngineSystem& mesh = Api::CreateSystem(Mesh(3), Picture(2, 2));
  ASSERT_EQ(mesh.states.size(), 1u);
  EXPECT_EQ(mesh.states[0]->pointCount(), 3);
  ParticleEngineSystem& meshes =
      Api::CreateSystem(std::vector{Mesh(3), Mesh(5)}, std::vector{Picture(1, 1), Picture(1, 1)});
  EXPECT_EQ(meshes.states.size(), 2u);
  EXPECT_EQ(meshes.particles.size(), 5u);
  ParticleEngineSystem& placed =
      Api::CreateSystem(Mesh(2), Picture(1, 1), "placed", material, Vector3::zero, turn, 2.0f, {0, 0, 1});
  EXPECT_EQ(placed.gameObject().name, "placed");
  EXPECT_EQ(placed.states[0]->GetPosition(1), Vector3(2, 2, 2));  // ((1, 1, 0) + (0, 0, 1)) x 2
}

TEST_F(ParticleFixture, BlendsTowardAState) {
  ParticleEngineSystem& s = MakeSystem(4, 1.0f);
  s.calculate = false;  // the blends write the records of a system that is not calculating
  for (int k = 0; k < 3; ++k) {
    auto state = std::make_shared<PointCloudSource>();
    state->positions = {{static_cast<float>(k + 1) * 2, 0, 0}};
    state->colors = {Color32(0, 0, 0, 255)};
    s.states.push_back(state);
  }
  const struct {
    int index;
    int mode;
    float t;
    float x;
  } cases[] = {{0, 1, 0.5f, 1}, {0, 1, 0, 0}, {0, 1, -1, 0}, {0, 1, 3, 2},
               {-3, 0, 1, 2},   {4, 1, 1, 4}, {0, 2, 1, 0}};
  for (const auto& c : cases) {
    s.WaitIdle();
    for (auto& p : s.particles) p.position = Vector3::zero;
    ParticleEngineSystem::SetParticlePositions(s, c.index, c.mode, c.t);
    s.WaitIdle();
    EXPECT_FLOAT_EQ(s.particles[3].position.x, c.x) << c.index << " " << c.mode << " " << c.t;
  }
  EXPECT_EQ(s.particles[0].startColor, Color32(0, 0, 0, 255));  // the mode-2 row blended the colour
  s.states.clear();
  EXPECT_THROW(ParticleEngineSystem::SetParticlePositions(s, 0, 0, 1), engine::IndexOutOfRangeError);
  EXPECT_THROW(ParticleEngineSystem::SetColorsFromState(s, 0), engine::IndexOutOfRangeError);
}

// A State-mode system from a 4 x 2 image puts its particles on the visible pixels, also when its
// state is a copy that has not been built yet (as after a snapshot load) and has no transform.
TEST_F(ParticleFixture, StateModeSystemPlacesParticlesOnThePixelGrid) {
  PointCloudSource original;
  original.ConstructFromTexture(Picture(4, 2, {1, 6}), "grid", nullptr, 1, Vector3::zero);
  const std::shared_ptr<PointCloudSource> copy = original.Clone();
  EXPECT_EQ(copy->pointCount(), 0);
  EXPECT_FALSE(copy->initialized);

  ParticleEngineSystem& s = MakeSystem(6, 10.0f);
  s.particleSystem->main.simulationSpace = engine::ParticleSimulationSpace::World;
  s.sourceMode = ParticleSourceMode::State;
  s.colorSource = ColorSource::Source;
  s.skipVelocityEffects = true;
  s.states.push_back(copy);
  world.StepFrames(3);
  s.WaitIdle();
  EXPECT_TRUE(copy->initialized);
  const std::vector<Vector3> grid = Points(original);
  for (std::size_t i = 0; i < grid.size(); ++i) EXPECT_EQ(s.particleArrays.targetPosition[i], grid[i]) << i;
  EXPECT_FALSE(world.log().Contains(engine::LogLevel::Error, ""));
}

}  // namespace
}  // namespace effects
