/*
 * Builds the coarse copy of one mesh in four steps. First it welds equal positions. Then it
 * simplifies under an error aim that halves up to three times, until the result's bounding box
 * stays within tolerance of the source's. Finally it reorders for the vertex cache and vertex
 * fetch and narrows indices to 16 bits. Any failed check returns nothing, so the caller draws the
 * full mesh.
 */
#include "ReducedMeshes.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvane::tools
{

namespace
{

// Per-axis minimum then maximum of the positions the triangles use.
std::array<float, 6> boxOf(const std::vector<std::array<float, 3>>& positions,
                           const std::vector<unsigned int>& indices)
{
    // Starts inverted so the first vertex sets both ends; with no indices the box stays at plus
    // and minus infinity.
    std::array<float, 6> box{ INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY };
    for (unsigned int index : indices)
    {
        for (size_t k = 0; k < 3; ++k)
        {
            // Only positions reached through the indices count, so unreferenced vertices never
            // widen the box.
            box[k] = std::min(box[k], positions[index][k]);
            box[k + 3] = std::max(box[k + 3], positions[index][k]);
        }
    }
    return box;
}

} // namespace

std::optional<NReducedMeshData> ReduceForMotion(const SourceMesh& source,
                                                int32_t object,
                                                float errorMillimetres)
{
    if (source.positions.empty() || source.indices.size() < 3)
    {
        return std::nullopt;
    }
    // Weld by position alone.
    std::vector<unsigned int> remap(source.positions.size());
    // Stride 12 compares the three floats alone, so copies that differed in other attributes
    // collapse; unique is the number of distinct positions the indices reach, and the welded
    // buffer holds just those.
    const size_t unique = meshopt_generateVertexRemap(remap.data(),
                                                      source.indices.data(),
                                                      source.indices.size(),
                                                      source.positions.data(),
                                                      source.positions.size(),
                                                      12);
    std::vector<std::array<float, 3>> positions(unique);
    meshopt_remapVertexBuffer(
      positions.data(), source.positions.data(), source.positions.size(), 12, remap.data());
    std::vector<unsigned int> indices(source.indices.size());
    meshopt_remapIndexBuffer(indices.data(), source.indices.data(), source.indices.size(), remap.data());

    // The simplifier measures error relative to the mesh extent, hence aim / scale below; a zero
    // or NaN extent fails this test and gives nothing.
    const float scale = meshopt_simplifyScale(&positions[0][0], positions.size(), 12);
    if (!(scale > 0.0f))
    {
        return std::nullopt;
    }
    // Reference box of the welded mesh; every candidate is compared with it side by side.
    const std::array<float, 6> sourceBox = boxOf(positions, indices);
    std::vector<unsigned int> simplified;
    size_t count = 0;
    // With the default 1 mm the aims are 1, 0.5, 0.25 and 0.125 mm: at most four attempts,
    // stopping at the first whose box fits.
    for (float aim = errorMillimetres; aim >= errorMillimetres / 8.0f; aim /= 2.0f)
    {
        simplified.assign(indices.size(), 0);
        float error = 0.0f;
        // Target index count 0 and no option flags, so only the error bound limits the reduction.
        count = meshopt_simplify(simplified.data(),
                                 indices.data(),
                                 indices.size(),
                                 &positions[0][0],
                                 positions.size(),
                                 12,
                                 0,
                                 aim / scale,
                                 0,
                                 &error);
        // A result must keep at most nine tenths of the indices: 3000 source indices allow at most
        // 2700. A smaller aim removes fewer triangles, so missing this once ends the search.
        if (count < 3 || count * 10 > source.indices.size() * 9)
        {
            return std::nullopt; // a smaller aim would save even less
        }
        simplified.resize(count);
        const std::array<float, 6> box = boxOf(positions, simplified);
        bool within = true;
        for (size_t k = 0; k < 6; ++k)
        {
            // All six sides, minimum and maximum per axis, must stay within the tolerance.
            within = within && std::fabs(box[k] - sourceBox[k]) <= kReducedBoxToleranceMillimetres;
        }
        if (within)
        {
            break;
        }
        // Reset so that when the last aim also misses the box, count stays 0 and nothing is
        // returned.
        count = 0;
    }
    if (count == 0)
    {
        return std::nullopt;
    }
    // Runs in place; optimizeVertexFetch then renumbers the indices in first-use order and copies
    // just the vertices used, so used is the coarse mesh's vertex count.
    meshopt_optimizeVertexCache(simplified.data(), simplified.data(), count, positions.size());
    std::vector<std::array<float, 3>> fetched(positions.size());
    const size_t used = meshopt_optimizeVertexFetch(fetched.data(),
                                                    simplified.data(),
                                                    count,
                                                    positions.data(),
                                                    positions.size(),
                                                    12);
    // Triangles store 16-bit indices, so more vertices than 65535 cannot be addressed.
    if (used > 65535)
    {
        return std::nullopt;
    }
    NReducedMeshData out;
    out.object = object;
    out.positions.reserve(used);
    for (size_t i = 0; i < used; ++i)
    {
        out.positions.push_back({ fetched[i][0], fetched[i][1], fetched[i][2] });
    }
    out.triangles.reserve(count / 3);
    for (size_t i = 0; i < count; i += 3)
    {
        // Every index is below used, at most 65535, so the narrowing cast keeps its value.
        out.triangles.push_back({ static_cast<uint16_t>(simplified[i]),
                                  static_cast<uint16_t>(simplified[i + 1]),
                                  static_cast<uint16_t>(simplified[i + 2]) });
    }
    return out;
}

} // namespace corvane::tools
