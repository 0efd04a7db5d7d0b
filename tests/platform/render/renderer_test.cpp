// Renderers: per-renderer material copies, world bounds, visibility callbacks and culling.
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/platform/render/render_fixture.h"

namespace engine {
namespace {

// Counts callbacks as running totals that are not reset between steps, so a callback that is sent
// twice or left out shows up as a wrong total in a later check.
class VisibilityProbe : public Script {
 public:
  ENGINE_COMPONENT(VisibilityProbe)
  int visible = 0;
  int invisible = 0;
  int willRender = 0;
  void OnBecameVisible() override { ++visible; }
  void OnBecameInvisible() override { ++invisible; }
  void OnWillRenderObject() override { ++willRender; }
};

class RendererTest : public ::testing::Test {
 protected:
  // The eye stands at z = -10 with no rotation set and looks along +z, so positions in the tests
  // read as depth: z = 5 is 15 units in front, z = -20 is behind. Tests that change the camera
  // fetch it with Camera::allCameras().front(), which relies on this one being first in the list.
  RendererTest() {
    GameObject& eye = fx.world.Create("Eye");
    eye.transform().set_position(Vector3(0, 0, -10));
    eye.AddComponent<Camera>();
  }
  // The target gets a renderer but no mesh filter. Its bounds are then a unit box around the
  // position, which is enough for culling to work on.
  GameObject& MakeTarget(const Vector3& position) {
    GameObject& o = fx.world.Create("Target");
    o.transform().set_position(position);
    o.AddComponent<MeshRenderer>();
    return o;
  }
  testing::RenderWorld fx;
};

TEST_F(RendererTest, BecameVisibleAndInvisibleOnceEachAsTheObjectMovesInAndOutOfView) {
  GameObject& o = MakeTarget(Vector3(0, 0, 5));
  auto& probe = o.AddComponent<VisibilityProbe>();
  const Ref<Renderer> r = o.GetComponent<Renderer>();
  EXPECT_FALSE(r->isVisible()) << "nothing is visible before the first render";
  // Frame by frame: where the object is, then what the scripts have heard in total.
  struct Row {
    Vector3 position;
    bool visible;
    int becameVisible;
    int becameInvisible;
  };
  // Both counters are totals since the start. At z = -20 the object passes behind the eye, which
  // gives the first invisible call; at z = -25 it is still hidden, so nothing is added. The return
  // at (3, 2, 10) makes two visible calls, and x = 400 is far outside the view, which makes two
  // invisible ones. The last row goes from hidden to hidden and leaves the totals alone.
  const Row rows[] = {
      {{0, 0, 5}, true, 1, 0},     {{0, 0, 6}, true, 1, 0},  {{0, 0, -20}, false, 1, 1},
      {{0, 0, -25}, false, 1, 1},  {{3, 2, 10}, true, 2, 1}, {{400, 0, 10}, false, 2, 2},
      {{0, 0, 1200}, false, 2, 2},  // beyond the far plane
  };
  int frame = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "frame " << frame++ << " at " << row.position);
    // The move has to come before Step(), because visibility is worked out and the callbacks are
    // sent during the step.
    o.transform().set_position(row.position);
    fx.world.Step();
    EXPECT_EQ(r->isVisible(), row.visible);
    EXPECT_EQ(probe.visible, row.becameVisible);
    EXPECT_EQ(probe.invisible, row.becameInvisible);
  }
}

TEST_F(RendererTest, DisablingTheRendererOrTheCameraMakesItInvisible) {
  GameObject& o = MakeTarget(Vector3(0, 0, 5));
  auto& probe = o.AddComponent<VisibilityProbe>();
  Renderer& r = *o.GetComponent<Renderer>();
  // This step makes the object visible first. Without it, disabling the renderer would be no
  // change from visible to invisible and no callback would be due.
  fx.world.Step();
  ASSERT_EQ(probe.willRender, 1);
  r.set_enabled(false);
  fx.world.Step();
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(probe.invisible, 1);
  EXPECT_EQ(probe.willRender, 1) << "a disabled renderer is not rendered";
  // Coming back after being disabled counts as a new appearance, so the visible total goes from 1
  // to 2. It also sets up the next change, caused by the camera instead of the renderer.
  r.set_enabled(true);
  fx.world.Step();
  EXPECT_EQ(probe.visible, 2);
  Camera::allCameras().front()->set_enabled(false);
  fx.world.Step();
  EXPECT_EQ(probe.invisible, 2) << "no camera sees anything";
}

TEST_F(RendererTest, CullingMaskHidesLayers) {
  GameObject& o = MakeTarget(Vector3(0, 0, 5));
  auto& probe = o.AddComponent<VisibilityProbe>();
  // A layer is a bit number in the culling mask: layer 8 is tested against 1 << 8. The first mask
  // has every bit but that one, the second has that one alone, so the object goes from hidden to
  // drawn without moving.
  o.layer = 8;
  Camera& eye = *Camera::allCameras().front();
  eye.cullingMask = kAllLayers & ~(1 << 8);
  fx.world.Step();
  EXPECT_EQ(probe.willRender, 0);
  EXPECT_FALSE(o.GetComponent<Renderer>()->isVisible());
  eye.cullingMask = 1 << 8;
  fx.world.Step();
  EXPECT_EQ(probe.willRender, 1);
  EXPECT_EQ(probe.visible, 1);
}

TEST_F(RendererTest, MaterialIsTheRenderersOwnCopyMadeOnFirstAccess) {
  auto shared = AssetRef<Material>::Make(Shader::Find("Standard"));
  shared->name = "Fur";
  shared->set_color(Color::white);
  shared->set_mainTextureOffset(Vector2(0.25f, 0));
  Renderer& a = *MakeTarget(Vector3::zero).GetComponent<Renderer>();
  Renderer& b = *MakeTarget(Vector3::zero).GetComponent<Renderer>();
  a.set_sharedMaterial(shared);
  b.set_sharedMaterial(shared);

  // The first call to material() makes the copy and also installs it in the renderer, which is why
  // sharedMaterial() on the same renderer returns the copy afterwards.
  AssetRef<Material> own = a.material();
  ASSERT_TRUE(own);
  EXPECT_FALSE(own == shared);
  EXPECT_EQ(own->name, "Fur (Instance)");
  EXPECT_EQ(own->mainTextureOffset(), Vector2(0.25f, 0)) << "the copy starts with the shared values";
  // A colour and a texture offset are both changed, so a copy that still shared either kind of
  // value with its source would be noticed in the checks on the shared material.
  own->set_color(Color::red);
  own->set_mainTextureOffset(Vector2(1.5f, 0));
  EXPECT_EQ(shared->color(), Color::white) << "the shared asset is untouched";
  EXPECT_EQ(shared->mainTextureOffset(), Vector2(0.25f, 0));
  EXPECT_TRUE(b.sharedMaterial() == shared) << "other renderers keep the shared material";
  EXPECT_TRUE(a.material() == own) << "one copy per renderer";
  EXPECT_TRUE(a.sharedMaterial() == own) << "the copy is now the renderer's material";

  // Assigning a shared material replaces the renderer's own copy, and the next material() call has
  // to copy again. The old copy is still held by the test, so the two can be compared.
  a.set_sharedMaterial(shared);
  EXPECT_TRUE(a.sharedMaterial() == shared);
  EXPECT_FALSE(a.material() == own) << "a reassigned shared material is copied afresh";

  // With no material assigned there is nothing to copy: material() returns an empty reference,
  // which tests as false and throws when it is used.
  Renderer& bare = *MakeTarget(Vector3::zero).GetComponent<Renderer>();
  EXPECT_FALSE(bare.material());
  EXPECT_THROW(bare.material()->set_color(Color::red), MissingReferenceError);
}

TEST_F(RendererTest, MaterialsCopyEverySlotAndKeepTheirCopiesWhenAssignedBack) {
  auto first = AssetRef<Material>::Make(Shader::Find("A"));
  auto second = AssetRef<Material>::Make(Shader::Find("B"));
  Renderer& r = *MakeTarget(Vector3::zero).GetComponent<Renderer>();
  r.set_sharedMaterials(Array<AssetRef<Material>>{first, second});
  Array<AssetRef<Material>> own = r.materials();
  ASSERT_EQ(own.Length(), 2);
  EXPECT_FALSE(own[0] == first);
  EXPECT_FALSE(own[1] == second);
  auto replacement = AssetRef<Material>::Make(Shader::Find("C"));
  own[1] = replacement;
  // The array now mixes two cases: slot 0 holds the renderer's own copy and slot 1 an asset from
  // outside. The renderer has to remember which materials it made itself, or the next materials()
  // call would copy slot 0 a second time or hand out the replacement uncopied.
  r.set_materials(own);
  EXPECT_TRUE(r.sharedMaterials()[0] == own[0]);
  EXPECT_TRUE(r.sharedMaterials()[1] == replacement);
  const Array<AssetRef<Material>> again = r.materials();
  EXPECT_TRUE(again[0] == own[0]) << "its own copy is not copied again";
  EXPECT_FALSE(again[1] == replacement) << "an assigned asset is copied on access";
}

TEST_F(RendererTest, BoundsComeFromTheMeshThroughTheTransform) {
  GameObject& o = MakeTarget(Vector3(1, 2, 3));
  Renderer& r = *o.GetComponent<Renderer>();
  EXPECT_EQ(r.bounds(), Bounds(Vector3(1, 2, 3), Vector3::one)) << "a unit box without a mesh";
  auto mesh = AssetRef<Mesh>::Make();
  mesh->set_vertices(Array<Vector3>{{0, 0, 0}, {2, 0, 0}, {0, 1, 4}});
  mesh->set_triangles(Array<int>{0, 1, 2});
  o.AddComponent<MeshFilter>().set_sharedMesh(mesh);
  o.transform().set_localScale(Vector3(2, 2, 2));
  o.transform().set_eulerAngles(Vector3(0, 90, 0));  // local +x turns to world -z, local +z to +x
  // The mesh spans (0, 0, 0) to (2, 1, 4). Scaled by 2 that is (4, 2, 8); after the turn, z covers
  // -4 to 0 and x covers 0 to 8. Adding the position (1, 2, 3) gives (1, 2, -1) to (9, 4, 3).
  const Bounds b = r.bounds();
  EXPECT_EQ(b.min(), Vector3(1, 2, -1));
  EXPECT_EQ(b.max(), Vector3(9, 4, 3));
}

TEST(SkinnedAndLineRenderers, BlendShapeWeightsAndLinePointsAreCheckedByIndex) {
  testing::RenderWorld fx;
  GameObject& o = fx.world.Create("Dog");
  auto& skin = o.AddComponent<SkinnedMeshRenderer>();
  EXPECT_THROW(skin.SetBlendShapeWeight(0, 50), IndexOutOfRangeError) << "no mesh, no shapes";
  auto mesh = AssetRef<Mesh>::Make();
  for (const char* shape : {"Blink", "Smile", "Ears"}) mesh->AddBlendShape(shape);
  skin.sharedMesh = mesh;
  // Three shapes make 0 to 2 the valid indices, and a weight that was not set reads as zero. The
  // checks below try 3, the first index past the end, and -1.
  EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(2), 0.0f);
  skin.SetBlendShapeWeight(1, 100.0f);
  EXPECT_FLOAT_EQ(skin.GetBlendShapeWeight(1), 100.0f);
  EXPECT_THROW(skin.SetBlendShapeWeight(3, 10), IndexOutOfRangeError);
  EXPECT_THROW((void)skin.GetBlendShapeWeight(-1), IndexOutOfRangeError);

  auto& line = fx.world.Create("Stroke").AddComponent<LineRenderer>();
  // The count sets how many points exist. Point 0 is read below without having been written, so
  // new points must start at zero.
  line.set_positionCount(2);
  line.SetPosition(1, Vector3(4, 0, 0));
  EXPECT_EQ(line.GetPosition(0), Vector3::zero);
  EXPECT_THROW(line.SetPosition(2, Vector3::one), IndexOutOfRangeError);
  EXPECT_THROW(line.set_positionCount(-1), ArgumentError);
  line.startWidth = 0.2f;
  line.endWidth = 0.0f;
  // The points (0, 0, 0) and (4, 0, 0) give a centre of x = 2 and a length of 4. The start width
  // of 0.2 adds 0.1 on every side, although the line narrows to 0 at its end.
  EXPECT_EQ(line.bounds(), Bounds(Vector3(2, 0, 0), Vector3(4.2f, 0.2f, 0.2f)));
}

}  // namespace
}  // namespace engine
