/*
 * Turns glTF source files into flat position and index lists and prepares them for the shipped
 * model. ReadGltfMesh appends each triangle primitive's vertices and shifts its indices past those
 * already read, touching bytes only through bounds-checked accessor views. DropStrayTriangles
 * groups triangles into connected pieces and removes small pieces lying far outside the rest.
 * FitVertexLimit brings a mesh under a vertex limit by welding equal positions, dropping unused
 * vertices and, only when still needed, repeated simplification. Every function edits or returns a
 * SourceMesh with three indices per triangle.
 */
#include "SourceMesh.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <meshoptimizer.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

namespace corvane::tools
{

namespace
{

// The bytes of an accessor's elements: start, stride and count, checked against the
// buffer so a damaged file cannot make us read outside it.
struct AccessorView
{
    // Points into the tinygltf model's buffer, so a view is usable only while that model lives.
    const uint8_t* data = nullptr;
    // Bytes from one element to the next; viewOf never accepts one smaller than the element size.
    size_t stride = 0;
    size_t count = 0;
};

// Fills view and returns true only when the accessor, its buffer view and buffer exist, the
// accessor is not sparse, and every element lies inside the buffer view; on false view is left
// untouched.
bool viewOf(const tinygltf::Model& model, int accessorIndex, size_t elementSize, AccessorView& view)
{
    if (accessorIndex < 0 || static_cast<size_t>(accessorIndex) >= model.accessors.size())
    {
        return false;
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<size_t>(accessorIndex)];
    // Sparse accessors are refused, since a plain start, stride and count cannot express their
    // substituted values.
    if (accessor.bufferView < 0 ||
        static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size() ||
        accessor.sparse.isSparse)
    {
        return false;
    }
    const tinygltf::BufferView& bufferView =
      model.bufferViews[static_cast<size_t>(accessor.bufferView)];
    if (bufferView.buffer < 0 || static_cast<size_t>(bufferView.buffer) >= model.buffers.size())
    {
        return false;
    }
    const std::vector<unsigned char>& buffer =
      model.buffers[static_cast<size_t>(bufferView.buffer)].data;
    // A byte stride of 0 means tightly packed elements, as glTF defines it.
    const size_t stride = bufferView.byteStride != 0 ? bufferView.byteStride : elementSize;
    const size_t start = bufferView.byteOffset + accessor.byteOffset;
    const size_t count = accessor.count;
    // The buffer view must lie within the buffer and the last element must end inside the view:
    // with view offset 0, length 1200 and stride and element size 12, 100 elements end at 99 * 12
    // + 12 = 1200 and pass, 101 do not.
    if (stride < elementSize || bufferView.byteOffset + bufferView.byteLength > buffer.size() ||
        (count > 0 && start + (count - 1) * stride + elementSize >
                        bufferView.byteOffset + bufferView.byteLength))
    {
        return false;
    }
    view = { buffer.data() + start, stride, count };
    return true;
}

} // namespace

Result<SourceMesh> ReadGltfMesh(const std::string& path)
{
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string error;
    std::string warning;
    // Binary only when the name ends in .glb, compared case-sensitively; every other name is
    // parsed as text glTF.
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                               : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    if (!loaded)
    {
        return Error{ path + ": cannot read glTF: " + error };
    }
    SourceMesh mesh;
    // Walks model.meshes, not the node tree: no node transform is applied, and each mesh is read
    // once however many nodes use it.
    for (const tinygltf::Mesh& source : model.meshes)
    {
        for (const tinygltf::Primitive& primitive : source.primitives)
        {
            // Points, lines and strips are skipped rather than refused.
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
            {
                continue;
            }
            const auto position = primitive.attributes.find("POSITION");
            if (position == primitive.attributes.end())
            {
                continue;
            }
            // at() throws on an accessor index outside the list rather than reading past it.
            const tinygltf::Accessor& accessor =
              model.accessors.at(static_cast<size_t>(position->second));
            AccessorView positions;
            // Element size 12: three 32-bit floats.
            if (accessor.type != TINYGLTF_TYPE_VEC3 ||
                accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
                !viewOf(model, position->second, 12, positions))
            {
                return Error{ path + ": positions are not a readable list of float triples" };
            }
            // The vertices of earlier primitives come first, so this primitive's indices are
            // offset by base into the shared position list.
            const size_t base = mesh.positions.size();
            for (size_t v = 0; v < positions.count; ++v)
            {
                std::array<float, 3> p{};
                // memcpy copies the floats without assuming the buffer bytes are aligned for
                // float.
                std::memcpy(p.data(), positions.data + v * positions.stride, 12);
                mesh.positions.push_back(p);
            }
            if (primitive.indices < 0)
            {
                // Without indices every three consecutive vertices form a triangle; one or two
                // left over are ignored.
                for (size_t v = 0; v + 2 < positions.count; v += 3)
                {
                    for (size_t c = 0; c < 3; ++c)
                    {
                        mesh.indices.push_back(static_cast<uint32_t>(base + v + c));
                    }
                }
                continue;
            }
            const tinygltf::Accessor& indexAccessor =
              model.accessors.at(static_cast<size_t>(primitive.indices));
            const int type = indexAccessor.componentType;
            // glTF indices are 1, 2 or 4 byte unsigned integers; any other component type gives
            // width 0 and the error below.
            const size_t width = type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE    ? 1
                                 : type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                                 : type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT   ? 4
                                                                                  : 0;
            AccessorView indices;
            if (width == 0 || !viewOf(model, primitive.indices, width, indices) ||
                indices.count % 3 != 0)
            {
                return Error{ path + ": the triangle indices are not readable" };
            }
            for (size_t k = 0; k < indices.count; ++k)
            {
                const uint8_t* p = indices.data + k * indices.stride;
                uint32_t index = 0;
                if (width == 1)
                {
                    index = *p;
                }
                else if (width == 2)
                {
                    // Bytes are assembled little-endian, as glTF stores them, whatever the host's
                    // byte order.
                    index = static_cast<uint32_t>(p[0] | (p[1] << 8));
                }
                else
                {
                    index = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                            (static_cast<uint32_t>(p[2]) << 16) |
                            (static_cast<uint32_t>(p[3]) << 24);
                }
                // Checked against this primitive's own vertex count before base is added, so an
                // index cannot reach another primitive's vertices.
                if (index >= positions.count)
                {
                    return Error{ path + ": triangle index " + std::to_string(index) +
                                  " is outside the " + std::to_string(positions.count) +
                                  " vertices" };
                }
                mesh.indices.push_back(static_cast<uint32_t>(base + index));
            }
        }
    }
    // Also reached when every primitive was skipped for its mode or for lacking positions.
    if (mesh.indices.empty())
    {
        return Error{ path + ": holds no triangles" };
    }
    return mesh;
}

namespace
{

// Drops the vertices no triangle uses and renumbers the rest in order of first use.
void compact(SourceMesh& mesh)
{
    // optimizeVertexFetch rewrites the indices in place to first-use order and copies each used
    // vertex once; its result is the used count, so the buffer is cut to that.
    std::vector<std::array<float, 3>> positions(mesh.positions.size());
    const size_t count = meshopt_optimizeVertexFetch(positions.data(),
                                                     mesh.indices.data(),
                                                     mesh.indices.size(),
                                                     mesh.positions.data(),
                                                     mesh.positions.size(),
                                                     12);
    positions.resize(count);
    mesh.positions = std::move(positions);
}

void weldByPosition(SourceMesh& mesh)
{
    std::vector<unsigned int> remap(mesh.positions.size());
    // Stride 12 compares whole positions, so vertices with equal coordinates share one entry; the
    // indices are then remapped in place to those entries.
    const size_t unique = meshopt_generateVertexRemap(remap.data(),
                                                      mesh.indices.data(),
                                                      mesh.indices.size(),
                                                      mesh.positions.data(),
                                                      mesh.positions.size(),
                                                      12);
    std::vector<std::array<float, 3>> positions(unique);
    meshopt_remapVertexBuffer(
      positions.data(), mesh.positions.data(), mesh.positions.size(), 12, remap.data());
    meshopt_remapIndexBuffer(
      mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), remap.data());
    mesh.positions = std::move(positions);
}

} // namespace

size_t DropStrayTriangles(SourceMesh& mesh, size_t maxTriangles, float distance)
{
    const size_t vertexCount = mesh.positions.size();
    // Union-find over vertices; each vertex starts as its own piece.
    std::vector<uint32_t> parent(vertexCount);
    for (size_t v = 0; v < vertexCount; ++v)
    {
        parent[v] = static_cast<uint32_t>(v);
    }
    const auto root = [&parent](uint32_t v)
    {
        // Path halving: each step points a vertex at its grandparent, keeping the trees shallow.
        while (parent[v] != v)
        {
            parent[v] = parent[parent[v]];
            v = parent[v];
        }
        return v;
    };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    {
        // Joining the first corner with the second and the third links all three corners of the
        // triangle.
        for (size_t k = 1; k < 3; ++k)
        {
            const uint32_t a = root(mesh.indices[t]);
            const uint32_t b = root(mesh.indices[t + k]);
            // The larger root always hangs under the smaller, so each piece's root is its smallest
            // vertex index whatever the visiting order.
            parent[std::max(a, b)] = std::min(a, b);
        }
    }
    // Triangles per piece keyed by root; one corner suffices because all three share it.
    std::map<uint32_t, size_t> trianglesOf;
    for (size_t t = 0; t < mesh.indices.size(); t += 3)
    {
        ++trianglesOf[root(mesh.indices[t])];
    }
    std::set<uint32_t> small;
    for (const auto& [piece, count] : trianglesOf)
    {
        // With only one piece nothing counts as small, so a mesh that is a single small piece is
        // left alone.
        if (count <= maxTriangles && trianglesOf.size() > 1)
        {
            small.insert(piece);
        }
    }
    if (small.empty())
    {
        return 0;
    }
    // The box of everything but the small pieces; a small piece far outside it is stray.
    std::array<float, 3> lo{ 1e30f, 1e30f, 1e30f };
    std::array<float, 3> hi{ -1e30f, -1e30f, -1e30f };
    // Walks corners one by one; t - t % 3 is the triangle's first corner, whose root names the
    // piece.
    for (size_t t = 0; t < mesh.indices.size(); ++t)
    {
        if (small.count(root(mesh.indices[t - t % 3])) == 0)
        {
            const auto& p = mesh.positions[mesh.indices[t]];
            for (size_t c = 0; c < 3; ++c)
            {
                lo[c] = std::min(lo[c], p[c]);
                hi[c] = std::max(hi[c], p[c]);
            }
        }
    }
    // lo stays above hi only when no corner outside the small pieces was seen.
    if (lo[0] > hi[0])
    {
        return 0; // nothing but small pieces: keep them all
    }
    std::set<uint32_t> stray;
    for (size_t t = 0; t < mesh.indices.size(); ++t)
    {
        const uint32_t piece = root(mesh.indices[t - t % 3]);
        if (small.count(piece) == 0)
        {
            continue;
        }
        const auto& p = mesh.positions[mesh.indices[t]];
        float outside = 0.0f;
        for (size_t c = 0; c < 3; ++c)
        {
            // Largest distance outside the box over the three axes: with the box's x from 0 to 100
            // and distance 10, a corner at x = -15 lies 15 outside and makes its whole piece
            // stray, one at x = -5 does not.
            outside = std::max({ outside, lo[c] - p[c], p[c] - hi[c] });
        }
        if (outside > distance)
        {
            stray.insert(piece);
        }
    }
    if (stray.empty())
    {
        return 0;
    }
    SourceMesh kept;
    // UINT32_MAX marks a vertex not yet copied; kept vertices are renumbered in first-use order,
    // which drops every vertex no kept triangle uses.
    std::vector<uint32_t> newIndex(vertexCount, UINT32_MAX);
    for (size_t t = 0; t < mesh.indices.size(); t += 3)
    {
        if (stray.count(root(mesh.indices[t])) != 0)
        {
            continue;
        }
        for (size_t k = 0; k < 3; ++k)
        {
            const uint32_t v = mesh.indices[t + k];
            if (newIndex[v] == UINT32_MAX)
            {
                newIndex[v] = static_cast<uint32_t>(kept.positions.size());
                kept.positions.push_back(mesh.positions[v]);
            }
            kept.indices.push_back(newIndex[v]);
        }
    }
    // Three indices per triangle.
    const size_t removed = (mesh.indices.size() - kept.indices.size()) / 3;
    mesh = std::move(kept);
    return removed;
}

ReduceReport FitVertexLimit(SourceMesh& mesh, size_t maxVertices)
{
    ReduceReport report;
    report.verticesBefore = mesh.positions.size();
    report.trianglesBefore = mesh.indices.size() / 3;
    // Each step runs only while the mesh is still over the limit, so a mesh already within it
    // comes back unchanged with equal before and after counts.
    if (mesh.positions.size() > maxVertices)
    {
        weldByPosition(mesh);
    }
    if (mesh.positions.size() > maxVertices)
    {
        compact(mesh);
    }
    if (mesh.positions.size() > maxVertices)
    {
        // The mesh extent, used below to turn the simplifier's relative error into millimetres.
        const float scale = meshopt_simplifyScale(&mesh.positions[0][0], mesh.positions.size(), 12);
        // Aim a little under the limit, and lower the aim until the result fits.
        double ratio =
          0.95 * static_cast<double>(maxVertices) / static_cast<double>(mesh.positions.size());
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            // Each attempt starts again from the unsimplified mesh with a lower target, so
            // reductions do not compound; the copy also supplies a destination as long as the
            // source indices.
            SourceMesh simplified = mesh;
            // Rounded down to whole triangles: 600,000 indices at ratio 0.6226 give 124,516
            // triangles, 373,548 indices.
            const size_t target =
              static_cast<size_t>(static_cast<double>(mesh.indices.size()) * ratio / 3.0) * 3;
            float error = 0.0f;
            // An error limit of 1.0 spans the whole extent, so the target count, not the error,
            // decides where simplification stops.
            const size_t indexCount = meshopt_simplify(simplified.indices.data(),
                                                       mesh.indices.data(),
                                                       mesh.indices.size(),
                                                       &mesh.positions[0][0],
                                                       mesh.positions.size(),
                                                       12,
                                                       target,
                                                       1.0f,
                                                       0,
                                                       &error);
            simplified.indices.resize(indexCount);
            // Simplification leaves the vertex buffer as it was, so compact drops the vertices no
            // remaining triangle reaches before the count is compared.
            compact(simplified);
            if (simplified.positions.size() <= maxVertices)
            {
                mesh = std::move(simplified);
                report.simplified = true;
                // error is relative to the extent; multiplied by scale it is in millimetres.
                report.errorMillimetres = error * scale;
                break;
            }
            // Ten percent fewer triangles per miss; after 40 misses the mesh keeps its welded,
            // compacted form, simplified stays false, and verticesAfter can still exceed
            // maxVertices.
            ratio *= 0.9;
        }
    }
    report.verticesAfter = mesh.positions.size();
    report.trianglesAfter = mesh.indices.size() / 3;
    return report;
}

} // namespace corvane::tools
