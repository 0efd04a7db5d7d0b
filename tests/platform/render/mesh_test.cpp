// Meshes as data: copied arrays, validation, bounds and normals; the mesh filter's own copy.
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/render/mesh_filter.h"
#include "tests/platform/render/render_fixture.h"

namespace engine {
namespace {

// Feeds arrays into a mesh and checks what it accepts, refuses and derives from them, then how a
// mesh filter makes a mesh its own. The tests share a unit square in the xy plane, built in the
// constructor from four corners and two triangles. Refused input does not throw: it leaves the old
// data and writes an error line with the mesh's name.
class MeshTest : public ::testing::Test {
 protected:
  MeshTest() {
    quad->name = "Quad";
    quad->set_vertices(Array<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // Both triangles share the diagonal from corner 0 to corner 2 and run clockwise when seen from
    // -z, which decides the normals' side.
    quad->set_triangles(Array<int>{0, 1, 2, 0, 2, 3});
  }
  testing::RenderWorld fx;
  AssetRef<Mesh> quad = AssetRef<Mesh>::Make();
};

TEST_F(MeshTest, ArraysAreCopiedInAndOut) {
  Array<Vector3> vertices = quad->vertices();
  vertices[0] = Vector3(9, 9, 9);
  EXPECT_EQ(quad->vertices()[0], Vector3::zero) << "a returned array is a copy";
  EXPECT_EQ(quad->vertexCount(), 4);
  quad->set_uv(Array<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // Going from four vertices to two cuts the four uv entries to two.
  quad->set_vertices(Array<Vector3>{{0, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(quad->uv().Length(), 2) << "other arrays follow the vertex count";
  EXPECT_TRUE(quad->normals().Length() == 0) << "empty arrays stay empty";
}

TEST_F(MeshTest, MismatchedArraysAndBadTrianglesAreRefusedWithAnErrorLine) {
  // One normal for four vertices is refused.
  quad->set_normals(Array<Vector3>{{0, 0, 1}});
  EXPECT_EQ(quad->normals().Length(), 0);
  // Four vertices allow indices 0 to 3, so 4 is out of range. The next call fails because two
  // indices do not make a triangle.
  quad->set_triangles(Array<int>{0, 1, 4});
  quad->set_triangles(Array<int>{0, 1});
  EXPECT_EQ(quad->triangles().Length(), 6) << "the old triangles stay";
  EXPECT_EQ(fx.world.log().Count(LogLevel::Error, "Quad"), 3u);
}

TEST_F(MeshTest, BoundsFollowTrianglesAndNormalsFaceTheFront) {
  EXPECT_EQ(quad->bounds(), Bounds(Vector3(0.5f, 0.5f, 0), Vector3(1, 1, 0))) << "set with the triangles";
  quad->set_vertices(Array<Vector3>{{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, -4}});
  EXPECT_EQ(quad->bounds().size(), Vector3(1, 1, 0)) << "vertices alone leave the bounds";
  quad->RecalculateBounds();
  // The corners now span (0, 0, -4) to (2, 2, 0), so the centre is (1, 1, -2) and the size (2, 2,
  // 4).
  EXPECT_EQ(quad->bounds(), Bounds(Vector3(1, 1, -2), Vector3(2, 2, 4)));
  quad->set_vertices(Array<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  quad->RecalculateNormals();
  for (const Vector3& n : quad->normals()) EXPECT_EQ(n, Vector3::back) << "clockwise, seen from -z";
}

TEST_F(MeshTest, SkinningDataAndBlendShapes) {
  // Each of the four vertices hangs fully on bone 1, which is why two bind poses follow.
  quad->set_boneWeights(Array<BoneWeight>(4, BoneWeight{1, 0, 0, 0, 1.0f, 0, 0, 0}));
  quad->set_bindposes(Array<Matrix4x4>{Matrix4x4::identity, Matrix4x4::Translate(Vector3(0, 1, 0))});
  EXPECT_EQ(quad->boneWeights()[3].boneIndex0, 1);
  EXPECT_EQ(quad->bindposes().Length(), 2);
  quad->AddBlendShape("Blink");
  quad->AddBlendShape("Smile");
  EXPECT_EQ(quad->blendShapeCount(), 2);
  EXPECT_EQ(quad->GetBlendShapeIndex("Smile"), 1);
  EXPECT_EQ(quad->GetBlendShapeIndex("Frown"), -1);
  // Two shapes allow indices 0 and 1. An unknown name gives -1, but a bad index throws.
  EXPECT_THROW((void)quad->GetBlendShapeName(2), IndexOutOfRangeError);
}

TEST_F(MeshTest, TheFiltersMeshIsItsOwnCopy) {
  auto& filter = fx.world.Create("Box").AddComponent<MeshFilter>();
  EXPECT_FALSE(filter.mesh());
  filter.set_sharedMesh(quad);
  // The first read of mesh() copies the shared mesh and puts the copy in its place, so later reads
  // return that same copy.
  AssetRef<Mesh> own = filter.mesh();
  EXPECT_FALSE(own == quad);
  EXPECT_EQ(own->name, "Quad Instance");
  own->set_vertices(Array<Vector3>{{5, 5, 5}});
  EXPECT_EQ(quad->vertexCount(), 4);
  EXPECT_TRUE(filter.sharedMesh() == own);
  EXPECT_TRUE(filter.mesh() == own);
}

}  // namespace
}  // namespace engine
