// The reflective water through the frame's render pass: the mirrored and refracted views it
// renders per drawing camera, its textures and keywords, its waves, and the ways a render can end.
#include "stock/water/reflective_water.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/object/game_object.h"
#include "platform/render/gl.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_log.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/skybox.h"
#include "stock/water/water_names.h"
#include "tests/platform/render/render_fixture.h"

namespace stock {
namespace {

using engine::AssetRef;
using engine::Camera;
using engine::GameObject;
using engine::Material;
using engine::Matrix4x4;
using engine::Ref;
using engine::RenderLog;
using engine::RenderRecord;
using engine::Shader;
using engine::Vector3;
using engine::Vector4;

// Checks the reflective water by running whole frames and then inspecting what was left behind.
// For a camera that draws the water, the component renders up to two hidden views with
// Camera::Render, a mirrored one and a refracted one, into textures it hands to its material. The
// tests read those renders from RenderLog, the hidden cameras from the component's maps keyed by
// drawing camera, and the outcome from material properties and global shader keywords. The
// rendering flag, inverted culling and the pixel light count are global state, so several tests
// check that they are back in place after a frame.
constexpr float kTolerance = 1e-3f;

// Compares each component within kTolerance and prints both whole vectors on a mismatch, so one
// failing component can be seen in context. The Vector4 overload does the same and adds w.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << actual << " vs " << expected;
}

void ExpectNear(const Vector4& actual, const Vector4& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.w, expected.w, kTolerance) << actual << " vs " << expected;
}

// Holds a render world and builders for waters and cameras. A test sets up its scene, calls
// fx.world.Step() for one frame of updates and rendering, and then looks at the records and at the
// component's fields.
class WaterTest : public ::testing::Test {
 protected:
  // The flag is a static member shared by all waters, so a value left true by one test would carry
  // over into the next.
  WaterTest() { ReflectiveWater::isRendering = false; }
  ~WaterTest() override { ReflectiveWater::isRendering = false; }

  // A water surface at height 0, 10 by 20 units, on the water layer, tagged as the shader says.
  ReflectiveWater& MakeWater(std::string_view tag = RefractiveTagValue,
                             int layer = ReflectiveWater::kWaterLayer) {
    GameObject& o = fx.world.Create("Water");
    o.layer = layer;
    o.transform().set_localScale(Vector3(10, 1, 20));
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    // Kept in the fixture so that a test can read what the water writes to it. A second MakeWater
    // call replaces it, and the member then refers to the newer water's material.
    material = AssetRef<Material>::Make(Shader::Find("Water"));
    // An empty tag means no override at all, which is a different case from a tag with an
    // unexpected value.
    if (!tag.empty()) material->SetOverrideTag(WaterModeTagName, tag);
    material->SetVector(WaveSpeedsProperty, Vector4(1, 1, 1, 1));
    material->SetFloat(BaseWaveScaleProperty, 1.0f);
    renderer.set_sharedMaterial(material);
    // Added last, so that anything the component does on being added finds the layer, scale,
    // material and tag in place.
    return o.AddComponent<ReflectiveWater>();
  }
  // The default pitch of 20 degrees looks down at the water; the mirrored view then has a pitch of
  // -20, which reads back as 340.
  Camera& MakeCamera(std::string name, const Vector3& position, const Vector3& euler = Vector3(20, 0, 0)) {
    GameObject& o = fx.world.Create(std::move(name));
    o.transform().set_position(position);
    o.transform().set_eulerAngles(euler);
    return o.AddComponent<Camera>();
  }
  // The renders made with Camera::Render (the hidden views), in order.
  static std::vector<RenderRecord> HiddenRenders() {
    // Leaves out the drawing cameras' own passes, which are not explicit renders. Tests that count
    // the views of a later frame clear RenderLog before it.
    std::vector<RenderRecord> out;
    for (const RenderRecord& r : RenderLog::Records())
      if (r.explicitRender) out.push_back(r);
    return out;
  }

  engine::testing::RenderWorld fx;
  AssetRef<Material> material;
};

TEST_F(WaterTest, TheReflectionMirrorsTheCameraInThePlaneRaisedByTheClipOffset) {
  // A plane is given as normal and distance, with n.p + d = 0, so (0, 1, 0, -0.07) is the height y
  // = 0.07. Mirroring turns y into 0.14 - y: 5 becomes -4.86, and a point at 0.07 stays where it
  // is.
  const Matrix4x4 mirror = ReflectiveWater::BuildReflectionMatrix(Vector4(0, 1, 0, -0.07f));
  ExpectNear(mirror.MultiplyPoint(Vector3(0, 5, -10)), Vector3(0, -4.86f, -10));
  ExpectNear(mirror.MultiplyPoint(Vector3(3, 0.07f, 2)), Vector3(3, 0.07f, 2));
  // The plane x = 2, to show that the matrix is not tied to the up axis: x = 5 becomes 4 - 5 = -1,
  // and y and z are kept.
  const Matrix4x4 tilted = ReflectiveWater::BuildReflectionMatrix(Vector4(1, 0, 0, -2));
  ExpectNear(tilted.MultiplyPoint(Vector3(5, 1, 1)), Vector3(-1, 1, 1));

  ReflectiveWater& water = MakeWater();
  Camera& eye = MakeCamera("Eye", Vector3(0, 5, -10));
  fx.world.Step();

  const auto hidden = HiddenRenders();
  // An ASSERT, because the lines below index both records.
  ASSERT_EQ(hidden.size(), 2u) << "reflection, then refraction";
  const RenderRecord& reflection = hidden[0];
  EXPECT_TRUE(reflection.cameraName.starts_with(ReflectionCameraNamePrefix));
  ExpectNear(reflection.position, Vector3(0, -4.86f, -10));
  ExpectNear(reflection.eulerAngles, Vector3(340, 0, 0));
  // Mirroring reverses the winding of triangles, so without inverted culling the view would show
  // back faces.
  EXPECT_TRUE(reflection.invertCulling);
  // ~16 has every bit set but bit 4, so the view draws every layer except layer 4.
  EXPECT_EQ(reflection.cullingMask, ~16);
  EXPECT_EQ(reflection.targetTexture.Get(), water.reflectionTarget.Get());
  // The mirror is on the right, so a world point is reflected first and then taken into the eye's
  // view.
  EXPECT_EQ(reflection.worldToCameraMatrix, eye.worldToCameraMatrix() * mirror);
  // The oblique near plane lies on the raised surface: a point of it is at the near depth.
  const Vector4 onSurface =
      reflection.projectionMatrix * (reflection.worldToCameraMatrix * Vector4(1.0f, 0.07f, 2.0f, 1.0f));
  // After the divide by w, -1 is the near end of an OpenGL-style depth range.
  EXPECT_NEAR(onSurface.z / onSurface.w, -1.0f, kTolerance);

  const RenderRecord& refraction = hidden[1];
  EXPECT_TRUE(refraction.cameraName.starts_with(RefractionCameraNamePrefix));
  // Refraction looks from the eye itself, with no mirroring, so position, view matrix and culling
  // are those of an ordinary camera.
  ExpectNear(refraction.position, Vector3(0, 5, -10));
  EXPECT_FALSE(refraction.invertCulling);
  EXPECT_EQ(refraction.worldToCameraMatrix, eye.worldToCameraMatrix());
  EXPECT_EQ(refraction.targetTexture.Get(), water.refractionTarget.Get());
  const Vector4 underSide =
      refraction.projectionMatrix * (refraction.worldToCameraMatrix * Vector4(-1.0f, 0.07f, 1.0f, 1.0f));
  // The refracted view is cut at the same raised height of 0.07, tried here with another point of
  // that plane.
  EXPECT_NEAR(underSide.z / underSide.w, -1.0f, kTolerance);

  // From here on the frame is over: the global state the render touched must be back, and the
  // textures must have reached the material.
  EXPECT_FALSE(engine::GL::invertCulling);
  EXPECT_FALSE(ReflectiveWater::isRendering);
  EXPECT_EQ(engine::QualitySettings::pixelLightCount, engine::QualitySettings::kDefaultPixelLightCount);
  EXPECT_EQ(material->GetTexture(ReflectionTextureProperty).Get(), water.reflectionTarget.Get());
  EXPECT_EQ(material->GetTexture(RefractionTextureProperty).Get(), water.refractionTarget.Get());
  // The keywords are global to all shaders, so turning one on has to go with turning the other two
  // off.
  EXPECT_TRUE(Shader::IsKeywordEnabled(RefractiveWaterKeyword));
  EXPECT_FALSE(Shader::IsKeywordEnabled(ReflectiveWaterKeyword));
  EXPECT_FALSE(Shader::IsKeywordEnabled(PlainWaterKeyword));
  EXPECT_EQ(water.reflectionTarget->width(), 256);
  EXPECT_EQ(water.reflectionTarget->depth(), 16);
  EXPECT_TRUE(water.reflectionTarget->isPowerOfTwo);
  EXPECT_EQ(water.reflectionTarget->hideFlags, 52);
  // The name ends in the water's own instance id, which tells the textures of several waters
  // apart.
  EXPECT_EQ(water.reflectionTarget->name,
            std::string(ReflectionTextureNamePrefix) + std::to_string(water.GetInstanceID()));
  EXPECT_EQ(fx.world.log().Count(engine::LogLevel::Warning) + fx.world.log().Count(engine::LogLevel::Error),
            0u);
}

TEST_F(WaterTest, EachDrawingCameraGetsItsOwnHiddenCamerasNamedAfterBoth) {
  ReflectiveWater& water = MakeWater();
  Camera& left = MakeCamera("Left", Vector3(-4, 5, -10));
  Camera& right = MakeCamera("Right", Vector3(6, 3, -8), Vector3(10, -15, 0));
  fx.world.Step();

  // Filters out the refraction views, which lie at the cameras' own positions, and keeps the
  // render order, left camera first.
  std::vector<Vector3> mirrored;
  for (const RenderRecord& r : HiddenRenders())
    if (r.cameraName.starts_with(ReflectionCameraNamePrefix)) mirrored.push_back(r.position);
  ASSERT_EQ(mirrored.size(), 2u);
  ExpectNear(mirrored[0], Vector3(-4, -4.86f, -10));
  // The height 3 becomes 0.14 - 3 = -2.86; x and z do not change under a horizontal mirror.
  ExpectNear(mirrored[1], Vector3(6, -2.86f, -8));

  // One entry per drawing camera, keyed by its instance id, in each of the two maps.
  ASSERT_EQ(water.reflectionCameraByCamera.size(), 2u);
  ASSERT_EQ(water.refractionCameraByCamera.size(), 2u);
  for (const Camera* drawing : {&left, &right}) {
    const auto& view = water.reflectionCameraByCamera.at(drawing->GetInstanceID());
    EXPECT_EQ(view.hidden->name(),
              std::string(ReflectionCameraNamePrefix) + std::to_string(water.GetInstanceID()) +
                  std::string(CameraNameSeparator) + std::to_string(drawing->GetInstanceID()));
    // Disabled, so the frame's own camera pass skips it and it draws just when the water calls
    // Render on it.
    EXPECT_FALSE(view.hidden->enabled());
    EXPECT_EQ(view.hidden->gameObject().hideFlags, 61);
    EXPECT_TRUE(view.hidden->GetComponent<engine::Skybox>());
    EXPECT_TRUE(view.hidden->GetComponent<WaterViewMarker>());
  }

  // A second frame reuses them.
  fx.world.Step();
  EXPECT_EQ(water.reflectionCameraByCamera.size(), 2u);
  // Two drawing cameras with two views each make 4; hidden cameras made afresh in the second frame
  // would raise the count.
  EXPECT_EQ(engine::Object::FindObjectsOfType<WaterViewMarker>().size(), 4u);
}

TEST_F(WaterTest, AGoneCameraIsSeenAsGoneAndNeverMistakenForANewOne) {
  ReflectiveWater& water = MakeWater();
  Camera& first = MakeCamera("First", Vector3(0, 5, -10));
  fx.world.Step();
  const int firstId = first.GetInstanceID();
  // A Ref turns false once its object is destroyed, so this copy later shows that the first hidden
  // camera is really gone.
  const Ref<Camera> firstView = water.reflectionCameraByCamera.at(firstId).hidden;

  // The hidden camera destroyed by someone else is made again.
  engine::Object::DestroyImmediate(Ref<engine::Object>(&firstView->gameObject()));
  fx.world.Step();
  // The same key now leads to a new camera: an existing map entry is not enough, its hidden camera
  // must still be alive.
  const Ref<Camera> remade = water.reflectionCameraByCamera.at(firstId).hidden;
  EXPECT_TRUE(remade);
  EXPECT_FALSE(firstView);

  // A new drawing camera after the old one is gone gets views of its own.
  engine::Object::DestroyImmediate(Ref<engine::Object>(&first.gameObject()));
  Camera& second = MakeCamera("Second", Vector3(0, 2, -10));
  fx.world.Step();
  // at() throws when there is no entry, so this line also checks that the second camera got one
  // under its own id.
  const auto& secondView = water.reflectionCameraByCamera.at(second.GetInstanceID());
  EXPECT_NE(secondView.hidden, remade);
  EXPECT_TRUE(secondView.hidden->name().ends_with(std::to_string(second.GetInstanceID())));
}

// The effective mode is the lesser of what the material's tag supports and what is requested, in
// the order plain, reflective, refractive. A refractive material asked for reflection reflects,
// and so does a reflective one asked for refraction. A missing or unknown tag counts as plain.
TEST_F(WaterTest, TheMaterialTagAndTheRequestedModeDecideWhatIsRendered) {
  struct Row {
    const char* what;
    std::string_view tag;
    WaterMode requested;
    WaterMode effective;
    std::size_t hiddenRenders;
    std::string_view keyword;
  };
  // No row ends up refractive, which is why the loop can expect no refraction camera, texture or
  // material property throughout.
  const Row rows[] = {
      {"refractive material, reflection asked", RefractiveTagValue, WaterMode::Reflective,
       WaterMode::Reflective, 1, ReflectiveWaterKeyword},
      {"reflective material, refraction asked", ReflectiveTagValue, WaterMode::Refractive,
       WaterMode::Reflective, 1, ReflectiveWaterKeyword},
      {"no tag", "", WaterMode::Refractive, WaterMode::Plain, 0, PlainWaterKeyword},
      {"another tag value", "Opaque", WaterMode::Refractive, WaterMode::Plain, 0, PlainWaterKeyword},
      {"plain asked", RefractiveTagValue, WaterMode::Plain, WaterMode::Plain, 0, PlainWaterKeyword},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::testing::RenderWorld local;  // a fresh world per row
    GameObject& o = local.world.Create("Water");
    o.layer = ReflectiveWater::kWaterLayer;
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    auto m = AssetRef<Material>::Make(Shader::Find("Water"));
    if (!row.tag.empty()) m->SetOverrideTag(WaterModeTagName, row.tag);
    renderer.set_sharedMaterial(m);
    auto& water = o.AddComponent<ReflectiveWater>();
    water.requestedMode = row.requested;
    local.world.Create("Eye").AddComponent<Camera>().transform().set_position(Vector3(0, 5, -10));
    local.world.Step();

    EXPECT_EQ(water.EffectiveMode(), row.effective);
    EXPECT_EQ(HiddenRenders().size(), row.hiddenRenders);
    // The map stays empty in plain mode: the hidden camera is made when a view is needed, not when
    // the component starts.
    EXPECT_EQ(water.reflectionCameraByCamera.size(), row.hiddenRenders > 0 ? 1u : 0u);
    EXPECT_TRUE(water.refractionCameraByCamera.empty());
    EXPECT_FALSE(water.refractionTarget);
    EXPECT_FALSE(m->HasProperty(RefractionTextureProperty));
    EXPECT_EQ(m->HasProperty(ReflectionTextureProperty), row.hiddenRenders > 0);
    EXPECT_TRUE(Shader::IsKeywordEnabled(row.keyword));
    EXPECT_EQ(Shader::globalKeywords().size(), 1u) << "the other two keywords are off";
  }
}

// An offset is speed * scale * time / 20, reduced by the nearest whole number, so it can be
// negative. After 15 s at scale 1 the first is 0.75, and 0.75 - 1 = -0.25; the third uses scale
// 0.4 and is 0.4 * 15 / 20 = 0.3. With base scale 2 and 10 s the first is exactly 1 and becomes 0.
TEST_F(WaterTest, WaveOffsetsRunWithTheTimeSinceTheSceneLoaded) {
  struct Row {
    // Counts steps of 0.5 s, so 20 stands for 10 seconds. Half seconds add up exactly in floating
    // point, which the tie at 0.5 depends on.
    int halfSeconds;
    float baseScale;
    Vector4 offsets;
  };
  const Row rows[] = {
      {20, 1.0f, Vector4(0.5f, 0.5f, 0.2f, 0.225f)},  // a half goes to the even integer 0 and stays 0.5
      {30, 1.0f, Vector4(-0.25f, -0.25f, 0.3f, 0.3375f)},
      {20, 2.0f, Vector4(0.0f, 0.0f, 0.4f, 0.45f)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.halfSeconds);
    engine::testing::RenderWorld local;
    GameObject& o = local.world.Create("Water");
    o.transform().set_localScale(Vector3(10, 1, 20));
    auto& renderer = o.AddComponent<engine::MeshRenderer>();
    auto m = AssetRef<Material>::Make(Shader::Find("Water"));
    m->SetVector(WaveSpeedsProperty, Vector4(1, 1, 1, 1));
    m->SetFloat(BaseWaveScaleProperty, row.baseScale);
    renderer.set_sharedMaterial(m);
    // The test makes no camera, so the wave properties have to be written by the update and not by
    // a render.
    o.AddComponent<ReflectiveWater>();
    for (int i = 0; i < row.halfSeconds; ++i) local.world.Step(0.5f);  // the last update sees the full time

    const float s = row.baseScale;
    // The two waves use scales s, s and 0.4 s, 0.45 s, packed into one vector as x, y for the
    // first wave and z, w for the second.
    ExpectNear(m->GetVector(WaveScalesProperty), Vector4(s, s, 0.4f * s, 0.45f * s));
    ExpectNear(m->GetVector(WaveOffsetsProperty), row.offsets);
    const Matrix4x4 first = m->GetMatrix(FirstWaveMatrixProperty);
    ExpectNear(first.GetPosition(), Vector3(row.offsets.x, row.offsets.y, 0));
    // MultiplyVector ignores the translation, so a vector of ones gives the matrix's scale: the
    // object's width 10 and length 20 times the wave scale.
    ExpectNear(first.MultiplyVector(Vector3(1, 1, 1)), Vector3(10 * s, 20 * s, 1));
    const Matrix4x4 second = m->GetMatrix(SecondWaveMatrixProperty);
    ExpectNear(second.GetPosition(), Vector3(row.offsets.z, row.offsets.w, 0));
    // For s = 1 this is (4, 9, 1): the same size of 10 by 20 with the second wave's own scales.
    ExpectNear(second.MultiplyVector(Vector3(1, 1, 1)), Vector3(10 * 0.4f * s, 20 * 0.45f * s, 1));
  }
}

TEST_F(WaterTest, ANewTextureSizeReplacesBothTexturesAtTheNextRender) {
  ReflectiveWater& water = MakeWater();
  MakeCamera("Eye", Vector3(0, 5, -10));
  fx.world.Step();
  // Copies of the references, still held when the textures are replaced. They turn false below
  // because the textures are destroyed, not merely released by the water.
  const auto oldReflection = water.reflectionTarget;
  const auto oldRefraction = water.refractionTarget;
  water.renderTextureSize = 512;
  EXPECT_EQ(water.reflectionTarget.Get(), oldReflection.Get()) << "nothing before the render";
  fx.world.Step();
  EXPECT_FALSE(oldReflection);
  EXPECT_FALSE(oldRefraction);
  EXPECT_EQ(water.reflectionTarget->width(), 512);
  EXPECT_EQ(water.refractionTarget->height(), 512);
  // The size each texture was built with is remembered separately, so a changed renderTextureSize
  // can be noticed for both.
  EXPECT_EQ(water.builtReflectionSize, 512);
  EXPECT_EQ(water.builtRefractionSize, 512);
}

TEST_F(WaterTest, DisablingFreesTexturesAndHiddenCamerasAndEnablingRebuildsThem) {
  ReflectiveWater& water = MakeWater();
  MakeCamera("Eye", Vector3(0, 5, -10));
  fx.world.Step();
  const auto texture = water.reflectionTarget;
  const Ref<Camera> view = water.reflectionCameraByCamera.begin()->second.hidden;
  water.set_enabled(false);
  EXPECT_FALSE(texture);
  // Checks the pointer itself: the water lets go of its reference instead of keeping one to a
  // destroyed texture.
  EXPECT_FALSE(water.reflectionTarget.shared());
  EXPECT_FALSE(view);
  EXPECT_TRUE(water.reflectionCameraByCamera.empty());
  EXPECT_TRUE(water.refractionCameraByCamera.empty());
  // Drops the first frame's two views, which would otherwise be counted as renders of the disabled
  // water.
  RenderLog::Clear();
  fx.world.Step();
  EXPECT_TRUE(HiddenRenders().empty()) << "a disabled water renders nothing";
  water.set_enabled(true);
  fx.world.Step();
  EXPECT_EQ(HiddenRenders().size(), 2u);
  EXPECT_TRUE(water.reflectionTarget);
}

// Stands on a plain layer, so the hidden views see it: destroys the camera that renders it.
class ViewBreaker : public engine::Script {
 public:
  ENGINE_COMPONENT(ViewBreaker)
  bool armed = true;
  // Called for each camera about to draw this object, so it must pick out the reflection view by
  // the camera's name; the eye's own pass goes through untouched.
  void OnWillRenderObject() override {
    const Ref<Camera> c = Camera::current();
    if (!armed || !c || !c->gameObject().name.starts_with(ReflectionCameraNamePrefix)) return;
    // Disarmed before destroying, so one frame fails and the next can show the recovery.
    armed = false;
    engine::Object::DestroyImmediate(Ref<engine::Object>(&c->gameObject()));
  }
};

TEST_F(WaterTest, AFailedRenderStillClearsTheFlagAndRestoresWhatItChanged) {
  ReflectiveWater& water = MakeWater();
  MakeCamera("Eye", Vector3(0, 5, -10));
  GameObject& breaker = fx.world.Create("Breaker");
  breaker.transform().set_position(Vector3(0, 1, 0));
  // The breaker needs a renderer, since it is told about cameras through being drawn.
  breaker.AddComponent<engine::MeshRenderer>();
  breaker.AddComponent<ViewBreaker>();
  // Chosen by the test, so the check after the failure compares with the value in force before the
  // render.
  engine::QualitySettings::pixelLightCount = 3;

  fx.world.Step();
  // The failure ends up as an error line, and Step returns normally, so the state can be inspected
  // afterwards.
  EXPECT_TRUE(fx.world.log().Contains(engine::LogLevel::Error, "MissingReferenceError"));
  EXPECT_FALSE(ReflectiveWater::isRendering);
  EXPECT_FALSE(engine::GL::invertCulling);
  EXPECT_EQ(engine::QualitySettings::pixelLightCount, 3);

  RenderLog::Clear();
  fx.world.Step();
  // The breaker is disarmed by now, and the destroyed reflection camera is made again as for any
  // lost hidden camera.
  EXPECT_EQ(HiddenRenders().size(), 2u) << "the water renders again, with a new reflection camera";
  EXPECT_TRUE(water.reflectionCameraByCamera.begin()->second.hidden);
}

TEST_F(WaterTest, AHiddenViewReachingWaterIsIgnored) {
  MakeWater();
  // On layer 0 the first water's hidden views do draw this one, so its render callback runs while
  // another water is rendering. The static isRendering flag is shared between the two, which a
  // flag per water would not be.
  ReflectiveWater& visible = MakeWater(RefractiveTagValue, 0);  // on a layer the hidden views draw
  visible.transform().set_position(Vector3(0, 0.5f, 5));
  MakeCamera("Eye", Vector3(0, 5, -10));
  fx.world.Step();
  // Each water renders its two views once for the eye; neither renders from inside the other's.
  const auto hidden = HiddenRenders();
  // Two waters with two views each for the single eye. Nested renders would add records here and
  // marked cameras below.
  EXPECT_EQ(hidden.size(), 4u);
  EXPECT_EQ(engine::Object::FindObjectsOfType<WaterViewMarker>().size(), 4u);
  EXPECT_EQ(fx.world.log().Count(engine::LogLevel::Warning), 0u);
}

// Calls CopyCameraSettings directly, without a frame. The source's values differ from one another,
// so a field copied into the wrong place would show.
TEST_F(WaterTest, HiddenCamerasTakeTheDrawingCamerasClearSkyAndProjection) {
  Camera& source = MakeCamera("Eye", Vector3::zero);
  source.fieldOfView = 42;
  source.nearClipPlane = 0.5f;
  source.farClipPlane = 300;
  source.orthographicSize = 7;
  source.set_aspect(2.0f);
  source.backgroundColor = engine::Color::red;
  auto sky = AssetRef<Material>::Make(Shader::Find("Sky"));
  Camera& hidden = MakeCamera("Hidden", Vector3::zero);
  auto& hiddenSky = hidden.gameObject().AddComponent<engine::Skybox>();

  ReflectiveWater::CopyCameraSettings(source, &hidden);
  EXPECT_FALSE(hiddenSky.enabled()) << "the source has no sky of its own";
  EXPECT_FLOAT_EQ(hidden.fieldOfView, 42);
  EXPECT_FLOAT_EQ(hidden.nearClipPlane, 0.5f);
  EXPECT_FLOAT_EQ(hidden.farClipPlane, 300);
  EXPECT_FLOAT_EQ(hidden.orthographicSize, 7);
  EXPECT_FLOAT_EQ(hidden.aspect(), 2.0f);
  EXPECT_EQ(hidden.backgroundColor, engine::Color::red);

  // With a sky component on the source, the copy must both turn the hidden one on and pass the
  // material along.
  source.gameObject().AddComponent<engine::Skybox>().material = sky;
  ReflectiveWater::CopyCameraSettings(source, &hidden);
  EXPECT_TRUE(hiddenSky.enabled());
  EXPECT_EQ(hiddenSky.material.Get(), sky.Get());

  source.clearFlags = engine::CameraClearFlags::SolidColor;
  // Turned off by hand while the source still has a sky: if the copy touched the sky in this case,
  // it would turn it on again and the check below would fail.
  hiddenSky.set_enabled(false);
  ReflectiveWater::CopyCameraSettings(source, &hidden);
  EXPECT_EQ(hidden.clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_FALSE(hiddenSky.enabled()) << "the sky is left alone unless the source clears to it";
  ReflectiveWater::CopyCameraSettings(source, nullptr);  // a missing hidden camera: nothing
}

}  // namespace
}  // namespace stock
