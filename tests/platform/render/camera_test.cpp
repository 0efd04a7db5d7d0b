// Camera conversions, pixel sizes, the main-camera rule and the render stack.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/input/screen.h"
#include "platform/math/mathf.h"
#include "platform/object/game_object.h"
#include "platform/render/gl.h"
#include "platform/render/render_log.h"
#include "platform/render/renderer.h"
#include "tests/platform/render/render_fixture.h"

namespace engine {
namespace {

// Checks how a camera turns world, screen and viewport points into each other, which camera counts
// as main, and what a render leaves in the log. The fixture places cameras in a fresh world; a
// test then calls the conversions directly, calls Render, or steps the world so that the frame
// pass renders. Expected values come from trigonometry or from matrices built anew beside the
// camera's own. Two probe scripts run inside a render to see the current camera and to start
// nested renders. The log is static, so tests read it straight after the renders they cause.
constexpr float kTolerance = 1e-3f;

// The tolerance bounds each axis by itself, not the distance between the points, and a failing
// axis prints both whole vectors.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

class CameraTest : public ::testing::Test {
 protected:
  // Each object is named "Camera", so tests that tell cameras apart by name rename them
  // afterwards. The default tag keeps a camera from being picked as main. The reference is to a
  // component of the world's object and ends with it.
  Camera& MakeCamera(const Vector3& position, const Vector3& euler, const std::string& tag = "Untagged") {
    GameObject& o = fx.world.Create("Camera");
    o.tag = tag;
    o.transform().set_position(position);
    o.transform().set_eulerAngles(euler);
    return o.AddComponent<Camera>();
  }
  // googletest builds a new fixture for each test, so neither the cameras nor the render state
  // that RenderWorld clears carry over.
  testing::RenderWorld fx;
};

TEST_F(CameraTest, DefaultsAndPixelSizeFollowTheScreenTheViewportAndTheTarget) {
  Camera& c = MakeCamera(Vector3::zero, Vector3::zero);
  EXPECT_FLOAT_EQ(c.fieldOfView, 60.0f);
  EXPECT_FLOAT_EQ(c.orthographicSize, 5.0f);
  EXPECT_FLOAT_EQ(c.nearClipPlane, 0.3f);
  EXPECT_FLOAT_EQ(c.farClipPlane, 1000.0f);
  EXPECT_EQ(c.cullingMask, kAllLayers);
  // The starting screen is 1024 by 768. The screen points used further down, such as the centre
  // (512, 384), rest on this size.
  EXPECT_EQ(c.pixelWidth(), 1024);
  EXPECT_EQ(c.pixelHeight(), 768);
  EXPECT_FLOAT_EQ(c.aspect(), 1024.0f / 768.0f);

  Screen::SetResolution(800, 400);
  // The right half of the 800 by 400 screen: 0.5 * 800 = 400 pixels wide and 400 high, hence an
  // aspect of 1.
  c.rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
  EXPECT_EQ(c.pixelWidth(), 400);
  EXPECT_EQ(c.pixelHeight(), 400);
  EXPECT_FLOAT_EQ(c.aspect(), 1.0f);
  // Screen x counts from the screen's edge, not the viewport's: (600 - 400) / 400 = 0.5. The depth
  // passes through unchanged.
  ExpectNear(c.ScreenToViewportPoint(Vector3(600, 200, 3)), Vector3(0.5f, 0.5f, 3));
  ExpectNear(c.ViewportToScreenPoint(Vector3(1, 1, 2)), Vector3(800, 400, 2));

  c.rect = Rect(0.0f, 0.0f, 2.0f, 1.0f);  // clamped to the screen
  EXPECT_EQ(c.pixelWidth(), 800);
  // With a target the pixel size comes from the texture and no longer from the screen.
  c.targetTexture = AssetRef<RenderTexture>::Make(256, 128, 16);
  EXPECT_EQ(c.pixelWidth(), 256);
  EXPECT_EQ(c.pixelHeight(), 128);
  c.set_aspect(3.0f);
  EXPECT_FLOAT_EQ(c.aspect(), 3.0f);
  // Dropping the custom 3 brings back the ratio of the pixel size, 256 / 128 = 2.
  c.ResetAspect();
  EXPECT_FLOAT_EQ(c.aspect(), 2.0f);
}

// A perspective camera placed and turned arbitrarily: each screen point's ray, seen from the
// camera, leans by the field of view's tangents.
TEST_F(CameraTest, ScreenPointToRayMatchesTheFieldOfView) {
  Camera& c = MakeCamera(Vector3(1, 2, 3), Vector3(20, 35, 10));
  const Transform& t = c.transform();
  // Half of the default 60 degree vertical field of view. At one unit ahead the view reaches tanY
  // = 0.577 up and, widened by 4:3, tanX = 0.770 sideways.
  const float tanY = std::tan(30.0f * Mathf::Deg2Rad);
  const float tanX = tanY * 1024.0f / 768.0f;
  struct Case {
    Vector2 screen;
    Vector3 localDirection;  // before normalising
  };
  // Offsets from the centre scale the tangents. Pixel (768, 192) lies 256 of 512 to the right and
  // 192 of 384 down, so it leans by half of each.
  const Case cases[] = {
      {{512, 384}, {0, 0, 1}},        {{512, 768}, {0, tanY, 1}},  {{0, 384}, {-tanX, 0, 1}},
      {{1024, 768}, {tanX, tanY, 1}}, {{0, 0}, {-tanX, -tanY, 1}}, {{768, 192}, {tanX / 2, -tanY / 2, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "screen " << k.screen);
    const Ray ray = c.ScreenPointToRay(k.screen);
    // Taking the direction into the camera's own axes removes its placement, so one table of cases
    // serves a turned camera.
    ExpectNear(t.InverseTransformDirection(ray.direction()), k.localDirection.normalized());
    // The ray starts on the near plane.
    EXPECT_NEAR(Vector3::Dot(ray.origin - t.position(), t.forward()), 0.3f, kTolerance);
  }
  ExpectNear(c.ScreenPointToRay(Vector3(512, 384, 0)).direction(), t.forward());
  // The middle of the top edge leans by exactly half the field of view.
  EXPECT_NEAR(Vector3::Angle(c.ScreenPointToRay(Vector3(512, 768, 0)).direction(), t.forward()), 30.0f,
              0.01f);
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndStartAcrossTheView) {
  Camera& c = MakeCamera(Vector3(0, 0, -10), Vector3::zero);
  c.orthographic = true;
  c.orthographicSize = 4.0f;
  // orthographicSize is half the view's height, so half the width is 4 * 4 / 3 = 5.333.
  const float halfWidth = 4.0f * 1024.0f / 768.0f;
  const Ray centre = c.ScreenPointToRay(Vector3(512, 384, 0));
  ExpectNear(centre.direction(), Vector3::forward);
  // The near plane is 0.3 ahead of the camera: -10 + 0.3 = -9.7.
  ExpectNear(centre.origin, Vector3(0, 0, -9.7f));
  const Ray corner = c.ScreenPointToRay(Vector3(1024, 768, 0));
  ExpectNear(corner.direction(), Vector3::forward);
  // Without perspective the pixel shifts where the ray starts and leaves its direction alone.
  ExpectNear(corner.origin, Vector3(halfWidth, 4, -9.7f));
}

// World -> screen -> world gives the point back, and the screen z is its distance in front.
TEST_F(CameraTest, WorldAndScreenPointsRoundTripInBothProjections) {
  Camera& c = MakeCamera(Vector3(2, 1, -6), Vector3(10, -25, 5));
  // Every point is in front of this camera, from about 1.2 units to about 452 units deep.
  const Vector3 points[] = {{0, 0, 0}, {3, -2, 4}, {-5, 6, 20}, {2, 1, 500}, {1.5f, 0.5f, -5}};
  for (bool orthographic : {false, true}) {
    // The same camera is switched over, so the second pass also fails if a perspective matrix is
    // still in use.
    c.orthographic = orthographic;
    for (const Vector3& p : points) {
      SCOPED_TRACE(::testing::Message() << (orthographic ? "orthographic " : "perspective ") << p);
      const Vector3 screen = c.WorldToScreenPoint(p);
      EXPECT_NEAR(screen.z, Vector3::Dot(p - c.transform().position(), c.transform().forward()), kTolerance);
      // A small error in pixels grows with depth when it is taken back to the world, so the
      // tolerance grows too: about 0.9 at depth 452, and never less than 0.002.
      ExpectNear(c.ScreenToWorldPoint(screen), p, 2e-3f * std::max(1.0f, screen.z));
      const Vector3 viewport = c.WorldToViewportPoint(p);
      ExpectNear(c.ViewportToWorldPoint(viewport), p, 2e-3f * std::max(1.0f, screen.z));
    }
  }
}

TEST_F(CameraTest, WorldPointsOfScreenAndViewportCornersAtADistance) {
  Camera& c = MakeCamera(Vector3(0, 0, -10), Vector3::zero);
  // A touch at depth 10 from a camera at z -10 looking along +z lands on z = 0.
  ExpectNear(c.ScreenToWorldPoint(Vector3(512, 384, 10)), Vector3(0, 0, 0));
  // At depth 0 a perspective view has shrunk to a point, so this off-centre pixel gives the
  // camera's own position.
  ExpectNear(c.ScreenToWorldPoint(Vector3(300, 100, 0)), Vector3(0, 0, -10));
  // The view's corners 8 units ahead, with a 60 degree vertical field of view at 4:3.
  c.transform().set_position(Vector3::zero);
  const Vector3 lower = c.ViewportToWorldPoint(Vector3(0, 0, 8));
  const Vector3 upper = c.ViewportToWorldPoint(Vector3(1, 1, 8));
  const float halfHeight = 8.0f * std::tan(30.0f * Mathf::Deg2Rad);
  // Lower left minus upper right, so both differences are negative. halfHeight is 8 * 0.57735 =
  // 4.6188, giving a view 9.2376 high and 12.317 wide, the numbers checked next.
  ExpectNear(lower - upper, Vector3(-2 * halfHeight * 4 / 3, -2 * halfHeight, 0));
  EXPECT_NEAR(lower.x - upper.x, -12.317f, 1e-3f);
  EXPECT_NEAR(lower.y - upper.y, -9.2376f, 1e-3f);
  // Out of view: behind the camera the screen z is negative.
  EXPECT_LT(c.WorldToScreenPoint(Vector3(0, 0, -3)).z, 0.0f);
  // The result is not clamped to the screen. At depth 5 the view reaches 3.85 to the side, so x =
  // 50 lands near pixel 7163.
  EXPECT_GT(c.WorldToScreenPoint(Vector3(50, 0, 5)).x, 1024.0f);
}

TEST_F(CameraTest, CustomMatricesDriveTheConversionsUntilReset) {
  Camera& c = MakeCamera(Vector3(0, 0, -10), Vector3::zero);
  const Vector3 p(1, 2, 3);
  const Vector3 before = c.WorldToScreenPoint(p);
  // A view from (0, 0, -20): the same projection, moved back 10 units.
  c.set_worldToCameraMatrix(c.worldToCameraMatrix() * Matrix4x4::Translate(Vector3(0, 0, 10)));
  // The point at z 3 is now seen from z -20, so its depth is 23, though the transform still stands
  // at z -10.
  EXPECT_NEAR(c.WorldToScreenPoint(p).z, 23.0f, kTolerance);
  ExpectNear(c.cameraToWorldMatrix().MultiplyPoint3x4(Vector3::zero), Vector3(0, 0, -20));
  c.set_projectionMatrix(Matrix4x4::Perspective(90, 1, 0.3f, 100));
  c.fieldOfView = 10;  // ignored while the projection is custom
  EXPECT_EQ(c.projectionMatrix(), Matrix4x4::Perspective(90, 1, 0.3f, 100));
  c.ResetWorldToCameraMatrix();
  c.ResetProjectionMatrix();
  // The 10 set above was ignored but still stored. Once the projection is reset it would count, so
  // the old value must be back before comparing with the first result.
  c.fieldOfView = 60;
  ExpectNear(c.WorldToScreenPoint(p), before);
}

// Points of the given camera-space plane land on the near plane of the oblique projection.
// The matrices are kept between reads: after each change of what they are built from they are
// exactly the ones built from scratch.
TEST_F(CameraTest, TheMatricesFollowEveryChangeOfWhatTheyAreBuiltFrom) {
  Camera& c = MakeCamera(Vector3(1, 2, -8), Vector3(5, 20, 0));
  GameObject& rig = fx.world.Create("Rig");
  // Rebuilds both matrices from the camera's public values and compares them with what the camera
  // returns. It is called after each single change, so the trace names the input whose change was
  // missed.
  const auto expectBuiltAfresh = [&c](const char* change) {
    SCOPED_TRACE(change);
    // Screen size, viewport, target texture and custom aspect reach the projection through this
    // one ratio.
    const float a = c.aspect();
    const Matrix4x4 projection =
        c.orthographic
            ? Matrix4x4::Ortho(-c.orthographicSize * a, c.orthographicSize * a, -c.orthographicSize,
                               c.orthographicSize, c.nearClipPlane, c.farClipPlane)
            : Matrix4x4::Perspective(c.fieldOfView, a, c.nearClipPlane, c.farClipPlane);
    const Transform& t = c.transform();
    // Camera space looks down -z while the transform looks along +z, hence the flip after undoing
    // position and rotation. The comparison is exact, so another order of multiplying could fail
    // by rounding alone.
    const Matrix4x4 view = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
                           Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) *
                           Matrix4x4::Translate(-t.position());
    // Bit for bit: a size of zero makes infinities of either sign and NaNs.
    const auto bits = [](const Matrix4x4& m) { return std::bit_cast<std::array<std::uint32_t, 16>>(m); };
    EXPECT_EQ(bits(c.projectionMatrix()), bits(projection)) << c.projectionMatrix() << " vs " << projection;
    EXPECT_EQ(c.worldToCameraMatrix(), view);
  };
  expectBuiltAfresh("first read");
  c.fieldOfView = 40;
  expectBuiltAfresh("field of view");
  c.nearClipPlane = 0.5f;
  expectBuiltAfresh("near plane");
  c.farClipPlane = 80;
  expectBuiltAfresh("far plane");
  c.set_aspect(2);
  expectBuiltAfresh("custom aspect");
  // The custom aspect has to go first, or it would hide the changes of screen, viewport and target
  // that follow.
  c.ResetAspect();
  Screen::SetResolution(640, 640);
  expectBuiltAfresh("screen size");
  c.rect = Rect(0, 0, 0.5f, 1);
  expectBuiltAfresh("viewport");
  // The half-width viewport still applies: 150 by 100 pixels, an aspect of 1.5.
  c.targetTexture = AssetRef<RenderTexture>::Make(300, 100, 16);
  expectBuiltAfresh("target texture");
  c.orthographic = true;
  expectBuiltAfresh("orthographic");
  c.orthographicSize = 3;
  expectBuiltAfresh("orthographic size");
  c.orthographicSize = 0.0f;
  expectBuiltAfresh("orthographic size of zero");
  // 0.0f == -0.0f is true, so a check of the inputs by plain equality would miss this change and
  // keep the old matrix.
  c.orthographicSize = -0.0f;
  expectBuiltAfresh("orthographic size of minus zero");
  c.transform().set_position(Vector3(4, 0, 0));
  expectBuiltAfresh("position");
  c.transform().Rotate(Vector3(0, 30, 0));
  expectBuiltAfresh("rotation");
  // From here only the parent changes. The camera's local values stay as they are, yet its world
  // position and rotation move, and the view must follow.
  c.transform().SetParent(&rig.transform());
  rig.transform().set_position(Vector3(0, 5, 0));
  expectBuiltAfresh("parent moved");
  rig.transform().set_eulerAngles(Vector3(0, 0, 45));
  expectBuiltAfresh("parent turned");
}

TEST_F(CameraTest, ObliqueMatrixPutsTheNearPlaneOnTheClipPlane) {
  Camera& c = MakeCamera(Vector3::zero, Vector3::zero);
  // Camera space looks down -z, so this normal points away from the camera.
  const Vector3 normal = Vector3(0.2f, 0.5f, -1.0f).normalized();
  const Vector3 onPlane(0, 0, -5);  // camera space: 5 units ahead
  // The last part makes the dot product with (q, 1) zero for points q on the plane. Here the
  // normal's z is -0.880, so it is -4.402.
  const Vector4 plane(normal.x, normal.y, normal.z, -Vector3::Dot(normal, onPlane));
  const Matrix4x4 oblique = c.CalculateObliqueMatrix(plane);
  for (const Vector3& d : {Vector3(0, 0, 0), Vector3(1, -0.4f, 0), Vector3(-0.5f, 0.2f, 0)}) {
    // ProjectOnPlane removes what d has along the normal, which keeps q on the plane.
    const Vector3 q = onPlane + Vector3::ProjectOnPlane(d, normal);
    const Vector4 clip = oblique * Vector4(q.x, q.y, q.z, 1);
    // A depth of -1 after dividing by w is the near plane in the OpenGL clip range.
    EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-3f) << q;
  }
  // x, y and w rows are those of the plain projection.
  const Matrix4x4 plain = c.projectionMatrix();
  // Row 2, which gives the depth, is the one left out. With the others equal, a point keeps its
  // place on the screen.
  for (int row : {0, 1, 3}) EXPECT_EQ(oblique.GetRow(row), plain.GetRow(row));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  EXPECT_FALSE(Camera::main()) << "no camera";
  Camera& untagged = MakeCamera(Vector3::zero, Vector3::zero);
  EXPECT_FALSE(Camera::main()) << "a camera without the tag is not main";
  Camera& first = MakeCamera(Vector3::zero, Vector3::zero, std::string(kMainCameraTag));
  Camera& second = MakeCamera(Vector3::zero, Vector3::zero, std::string(kMainCameraTag));
  EXPECT_EQ(Camera::main().Get(), &first);
  first.set_enabled(false);
  EXPECT_EQ(Camera::main().Get(), &second) << "disabled cameras are skipped";
  first.set_enabled(true);
  EXPECT_EQ(Camera::main().Get(), &first) << "creation order, not enable order";
  first.gameObject().SetActive(false);
  second.gameObject().SetActive(false);
  EXPECT_FALSE(Camera::main()) << "cameras on inactive objects are not main";
  // The count takes in enabled cameras on active objects whatever their tag, so the untagged one
  // is left.
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  EXPECT_EQ(Camera::allCameras().front().Get(), &untagged);
  second.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main().Get(), &second);
  // The first tagged camera is still on an inactive object, so nothing takes over as main.
  Object::DestroyImmediate(second.gameObject());
  EXPECT_FALSE(Camera::main());
}

// Records the camera rendering each OnWillRenderObject; can render another camera from inside.
class RenderProbe : public Script {
 public:
  ENGINE_COMPONENT(RenderProbe)
  std::vector<std::string> seenBy;
  Ref<Camera> nested;
  void OnWillRenderObject() override {
    // Read at the time of the call, since the current camera holds only while a render runs.
    Ref<Camera> c = Camera::current();
    seenBy.push_back(c ? c->name() : "none");
    // The name is recorded before the nested render starts, so an outer camera comes before the
    // inner one in seenBy.
    if (Camera* n = nested.Get()) n->Render();
  }
};

TEST_F(CameraTest, TheFramePassRendersByDepthThenInCreationOrder) {
  // A to E take these depths in order. B and E share -1 and A and C share 2, so the ties show
  // whether creation order is kept: B, E, D, A, C.
  const float depths[] = {2.0f, -1.0f, 2.0f, 0.0f, -1.0f};
  for (int i = 0; i < 5; ++i) {
    Camera& c = MakeCamera(Vector3(0, 0, -10), Vector3::zero);
    c.gameObject().name = std::string(1, static_cast<char>('A' + i));
    c.depth = depths[i];
  }
  fx.world.Step();
  std::string order;
  for (const RenderRecord& r : RenderLog::Records()) order += r.cameraName;
  EXPECT_EQ(order, "BEDAC");
}

TEST_F(CameraTest, TheRenderLogKeepsTheLatestRendersOldestFirst) {
  Camera& c = MakeCamera(Vector3::zero, Vector3::zero);
  // Going three past the capacity must push out the renders named 0, 1 and 2.
  constexpr std::size_t kExtra = 3;
  for (std::size_t i = 0; i < RenderLog::kCapacity + kExtra; ++i) {
    // A new name before each render marks its record. The record must hold its own copy, since the
    // object is renamed right after.
    c.gameObject().name = std::to_string(i);
    c.Render();
  }
  // A reference, not a copy: the checks after Clear and the last Render go through it and expect
  // the log to change in place.
  const auto& records = RenderLog::Records();
  ASSERT_EQ(records.size(), RenderLog::kCapacity);
  EXPECT_EQ(records.front().cameraName, std::to_string(kExtra));
  EXPECT_EQ(records.back().cameraName, std::to_string(RenderLog::kCapacity + kExtra - 1));
  std::size_t i = kExtra;
  for (const RenderRecord& r : records) ASSERT_EQ(r.cameraName, std::to_string(i++));
  // Shows that the loop ran through the whole log and did not stop on a short one.
  EXPECT_EQ(i, RenderLog::kCapacity + kExtra);

  RenderLog::Clear();
  EXPECT_TRUE(records.empty());
  c.Render();
  ASSERT_EQ(records.size(), 1u);
  // The object still has the name from the loop's last pass.
  EXPECT_EQ(records.front().cameraName, std::to_string(RenderLog::kCapacity + kExtra - 1));
}

TEST_F(CameraTest, CurrentIsTheRenderingCameraAndARenderCannotReachItself) {
  Camera& front = MakeCamera(Vector3(0, 0, -10), Vector3::zero);
  front.gameObject().name = "Front";
  front.depth = 1;
  Camera& back = MakeCamera(Vector3(0, 0, -20), Vector3::zero);
  back.gameObject().name = "Back";
  back.depth = -1;
  Camera& hidden = MakeCamera(Vector3(0, 0, -5), Vector3::zero);
  hidden.gameObject().name = "Hidden";
  // A disabled camera is skipped by the frame pass but can still be rendered by calling Render.
  hidden.set_enabled(false);
  GameObject& target = fx.world.Create("Target");
  target.AddComponent<MeshRenderer>();
  auto& probe = target.AddComponent<RenderProbe>();

  fx.world.Step();
  EXPECT_EQ(probe.seenBy, (std::vector<std::string>{"Back", "Front"})) << "lower depth renders first";
  EXPECT_FALSE(Camera::current()) << "no camera outside the render pass";
  EXPECT_EQ(hidden.renderCount(), 0);

  probe.seenBy.clear();
  // Hidden renders, the probe notes it and asks Hidden to render again. That call is refused with
  // a warning, so there is one name and a count of 1; without the refusal the two would call each
  // other without end.
  probe.nested = hidden;  // each render of the target renders the hidden camera, which sees it too
  hidden.Render();
  EXPECT_EQ(probe.seenBy, (std::vector<std::string>{"Hidden"}));
  EXPECT_EQ(hidden.renderCount(), 1);
  EXPECT_TRUE(fx.world.log().Contains(LogLevel::Warning, "already rendering")) << "the nested self-render";
  EXPECT_FALSE(Camera::current());
}

// Turns culling over around a render of another camera, as a mirrored view does.
class MirrorProbe : public Script {
 public:
  ENGINE_COMPONENT(MirrorProbe)
  Ref<Camera> mirror;
  void OnWillRenderObject() override {
    // The mirror's own render reaches this object too. Returning here stops it from asking for
    // itself again.
    if (!mirror || Camera::current() == mirror) return;
    // The flag is global, so it is set just around the nested render; left on, it would also turn
    // the culling of later renders.
    GL::invertCulling = true;
    mirror->Render();
    GL::invertCulling = false;
  }
};

TEST_F(CameraTest, EveryRenderIsRecordedWithTheViewItWasSetUpWith) {
  Camera& eye = MakeCamera(Vector3(0, 5, -10), Vector3(20, 0, 0));
  eye.gameObject().name = "Eye";
  Camera& mirror = MakeCamera(Vector3(0, -5, -10), Vector3(-20, 0, 0));
  mirror.gameObject().name = "Mirror";
  // Keeps the frame pass from rendering the mirror, so its one record comes from the probe's
  // explicit call.
  mirror.set_enabled(false);
  mirror.cullingMask = 1;
  auto target = AssetRef<RenderTexture>::Make(64, 64, 16);
  mirror.targetTexture = target;
  Matrix4x4 custom = Matrix4x4::Perspective(30.0f, 1.0f, 0.5f, 50.0f);
  mirror.set_projectionMatrix(custom);
  GameObject& surface = fx.world.Create("Surface");
  surface.AddComponent<MeshRenderer>();
  surface.AddComponent<MirrorProbe>().mirror = mirror;
  fx.world.Create("Camera").AddComponent<Camera>().set_enabled(false);  // renders nothing

  fx.world.Step();
  const auto& records = RenderLog::Records();
  ASSERT_EQ(records.size(), 2u);
  // The eye comes first although the mirror's render, nested in it, ends earlier: records are in
  // order of starting.
  const RenderRecord& outer = records[0];
  EXPECT_EQ(outer.camera.Get(), &eye);
  EXPECT_FALSE(outer.explicitRender);
  // The probe turns the flag on during the eye's render, after this record's values were taken.
  EXPECT_FALSE(outer.invertCulling);
  EXPECT_EQ(outer.targetTextureId, 0);
  ExpectNear(outer.position, Vector3(0, 5, -10));
  EXPECT_EQ(outer.cullingMask, kAllLayers);
  EXPECT_EQ(outer.worldToCameraMatrix, eye.worldToCameraMatrix());
  const RenderRecord& inner = records[1];
  EXPECT_EQ(inner.cameraName, "Mirror");
  EXPECT_TRUE(inner.explicitRender);
  EXPECT_TRUE(inner.invertCulling);
  EXPECT_EQ(inner.cullingMask, 1);
  EXPECT_EQ(inner.targetTexture.Get(), target.Get());
  EXPECT_EQ(inner.projectionMatrix, custom);
  // Angles read back between 0 and 360, so the -20 the mirror was given becomes 340.
  ExpectNear(inner.eulerAngles, Vector3(340, 0, 0));

  // The record's handle turns to none with the camera, while the name is the record's own text and
  // stays.
  Object::DestroyImmediate(mirror.gameObject());
  EXPECT_FALSE(records[1].camera) << "the record outlives its camera";
  EXPECT_EQ(records[1].cameraName, "Mirror");
  RenderLog::Clear();
  EXPECT_TRUE(RenderLog::Records().empty());
}

// The customs stamp moves on at each set and reset of the custom aspect and matrices, and a
// conversion or a read of the matrices leaves it.
TEST_F(CameraTest, TheCustomsStampMovesAtEachSetAndResetOnly) {
  Camera& c = MakeCamera(Vector3::zero, Vector3::zero);
  const Matrix4x4 turned = Matrix4x4::Rotate(Quaternion::Euler(Vector3(0, 90, 0)));
  // Each set is followed by its own reset, so every reset has a custom value to drop. The order
  // matters, as the loop runs them on one camera.
  const std::array<std::function<void()>, 6> changes = {
      [&] { c.set_aspect(2.0f); },
      [&] { c.ResetAspect(); },
      [&] { c.set_projectionMatrix(turned); },
      [&] { c.ResetProjectionMatrix(); },
      [&] { c.set_worldToCameraMatrix(turned); },
      [&] { c.ResetWorldToCameraMatrix(); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    const std::uint64_t before = c.customsStamp();
    changes[i]();
    // Asks for a different stamp, not a larger one.
    EXPECT_NE(c.customsStamp(), before);
    const std::uint64_t after = c.customsStamp();
    // These reads may build the kept matrices, which must not count as a change of the customs.
    static_cast<void>(c.WorldToScreenPoint(Vector3(0, 0, 5)));
    static_cast<void>(c.projectionMatrix());
    static_cast<void>(c.worldToCameraMatrix());
    static_cast<void>(c.aspect());
    EXPECT_EQ(c.customsStamp(), after);
  }
}

}  // namespace
}  // namespace engine
