#pragma once

#include "core/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::tools
{

// Positions and triangle indices of one source structure, in model units.
struct SourceMesh
{
    std::vector<std::array<float, 3>> positions;
    std::vector<uint32_t> indices; // three per triangle
};

// Reads every triangle primitive of a binary or text glTF file into one mesh. The
// source meshes share one convention (millimetres, Y up, identity node transforms),
// so positions are taken as they stand. Fails with a message naming the file when it
// cannot be read, holds no triangles, has non-float positions or an index outside
// its vertices.
Result<SourceMesh> ReadGltfMesh(const std::string& path);

// Removes stray triangles: a connected piece of at most maxTriangles triangles that
// lies more than distance millimetres outside the box of the rest of the mesh (a few
// source meshes carry two triangles of their partner on the other side of the body,
// which would stretch their box across the midline). Unused vertices go with them.
// Returns how many triangles were removed; deterministic for the same input.
size_t DropStrayTriangles(SourceMesh& mesh, size_t maxTriangles = 4, float distance = 10.0f);

// What fitting a mesh into 16-bit indices did to it.
struct ReduceReport
{
    size_t verticesBefore = 0;
    size_t verticesAfter = 0;
    size_t trianglesBefore = 0;
    size_t trianglesAfter = 0;
    bool simplified = false;
    float errorMillimetres = 0.0f; // the simplifier's deviation estimate
};

// Makes the mesh addressable with 16-bit indices (at most maxVertices vertices):
// nothing changes when it already is; otherwise vertices at the same position are
// merged, and when that is not enough the mesh is simplified step by step until it
// fits. Deterministic for the same input.
ReduceReport FitVertexLimit(SourceMesh& mesh, size_t maxVertices = 65535);

} // namespace corvane::tools
