#include "model/NMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane
{
namespace
{

void expectNear(const NVec3& v, const NVec3& expected)
{
    EXPECT_NEAR(v.x, expected.x, 1e-6f);
    EXPECT_NEAR(v.y, expected.y, 1e-6f);
    EXPECT_NEAR(v.z, expected.z, 1e-6f);
}

// Two triangles folded along the edge 0-1: one in the z = 0 plane facing +z, one in
// the y = 0 plane facing -y; vertex 4 is used by no triangle.
NMesh foldedPair()
{
    NMesh mesh;
    mesh.SetVertexCount(5);
    mesh.positions = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 5, 5, 5 } };
    mesh.SetTriangleCount(2);
    mesh.triangles = { NTri{ 0, 1, 2 }, NTri{ 0, 1, 3 } };
    return mesh;
}

TEST(MeshNormals, SharedVerticesSumTheirFacesAndUnusedOnesStayZero)
{
    NMesh mesh = foldedPair();
    mesh.ComputeNormals();
    ASSERT_EQ(mesh.normals.size(), 5u);
    const float h = 1.0f / std::sqrt(2.0f);
    expectNear(mesh.normals[0], { 0, -h, h }); // (0,0,1) + (0,-1,0), normalised
    expectNear(mesh.normals[1], { 0, -h, h });
    expectNear(mesh.normals[2], { 0, 0, 1 });
    expectNear(mesh.normals[3], { 0, -1, 0 });
    expectNear(mesh.normals[4], { 0, 0, 0 });
    EXPECT_EQ(mesh.normalIndices, mesh.triangles);

    // Present normals are kept as they are.
    mesh.positions[2] = { 0, 0, 7 };
    mesh.ComputeNormals();
    expectNear(mesh.normals[2], { 0, 0, 1 });
}

TEST(MeshNormals, AVertexListedTwiceInATriangleCountsItOnce)
{
    NMesh mesh;
    mesh.SetVertexCount(4);
    mesh.positions = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    // A triangle that lists a vertex twice has no area: it adds nothing to any of its
    // corners, so triangle 0 alone decides for vertices 0 and 2.
    mesh.SetTriangleCount(3);
    mesh.triangles = { NTri{ 0, 1, 2 }, NTri{ 0, 0, 3 }, NTri{ 2, 1, 2 } };
    mesh.ComputeNormals();
    expectNear(mesh.normals[0], { 0, 0, 1 });
    expectNear(mesh.normals[3], { 0, 0, 0 }); // only in a degenerate triangle
    expectNear(mesh.normals[2], { 0, 0, 1 });
}

TEST(MeshNormals, OpposedFacesCancelToZeroAndBadIndicesDoNotCrash)
{
    NMesh mesh;
    mesh.SetVertexCount(3);
    mesh.positions = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } };
    mesh.SetTriangleCount(3);
    mesh.triangles = { NTri{ 0, 1, 2 }, NTri{ 1, 0, 2 }, NTri{ 0, 1, 9 } };
    mesh.ComputeNormals();
    for (const NVec3& n : mesh.normals)
    {
        expectNear(n, { 0, 0, 0 });
    }
}

TEST(MeshNormals, TriangleNormalsAreRecomputedOnEachCall)
{
    NMesh mesh = foldedPair();
    mesh.ComputeTriangleNormals();
    ASSERT_EQ(mesh.TriangleNormals().size(), 2u);
    expectNear(mesh.TriangleNormals()[0], { 0, 0, 1 });
    expectNear(mesh.TriangleNormals()[1], { 0, -1, 0 });
    std::swap(mesh.triangles[0][0], mesh.triangles[0][1]);
    mesh.ComputeTriangleNormals();
    expectNear(mesh.TriangleNormals()[0], { 0, 0, -1 });
}

TEST(MeshBoundingBox, SpansThePositionsAndIsAbsentWithoutVertices)
{
    NMesh empty;
    EXPECT_FALSE(empty.BoundingBox().has_value());

    NMesh mesh = foldedPair();
    mesh.positions[3] = { -2, 0.5f, 1 };
    EXPECT_EQ(mesh.BoundingBox(), (NBox{ -2, 0, 0, 5, 5, 5 }));
    // Computed once and kept.
    mesh.positions[4] = { 9, 9, 9 };
    EXPECT_EQ(mesh.BoundingBox(), (NBox{ -2, 0, 0, 5, 5, 5 }));
    // Resizing the vertices starts over.
    mesh.SetVertexCount(1);
    EXPECT_EQ(mesh.BoundingBox(), (NBox{ 0, 0, 0, 0, 0, 0 }));
}

} // namespace
} // namespace corvane
