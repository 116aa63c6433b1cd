#include "model/NMesh.h"

#include <algorithm>
#include <cmath>

namespace corvane
{

namespace
{

NVec3 normalised(NVec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.0f && std::isfinite(length))
    {
        return { v.x / length, v.y / length, v.z / length };
    }
    return {};
}

} // namespace

void NMesh::SetVertexCount(uint32_t n)
{
    positions.assign(n, NVec3{});
    normals.clear();
    m_box.reset();
}

void NMesh::SetTriangleCount(uint32_t n)
{
    triangles.assign(n, NTri{ 0, 0, 0 });
    m_triangleNormals.clear();
}

void NMesh::SetTexCoords(const NTexCoord* pairs, uint32_t n)
{
    texCoords.assign(pairs, pairs + n);
}

void NMesh::SizeTexIndices(uint32_t n)
{
    texIndices.assign(n, NTri{ 0, 0, 0 });
}

NVec3 NMesh::FaceNormal(const NTri& t) const
{
    const size_t count = positions.size();
    if (t[0] >= count || t[1] >= count || t[2] >= count)
    {
        return {};
    }
    const NVec3& p0 = positions[t[0]];
    const NVec3& p1 = positions[t[1]];
    const NVec3& p2 = positions[t[2]];
    const NVec3 a{ p1.x - p0.x, p1.y - p0.y, p1.z - p0.z };
    const NVec3 b{ p2.x - p0.x, p2.y - p0.y, p2.z - p0.z };
    return normalised({ a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x });
}

void NMesh::ComputeNormals()
{
    if (!normals.empty())
    {
        return;
    }
    const size_t vertexCount = positions.size();
    // Summing per triangle and corner gives the same result as collecting the
    // triangles of each vertex, as long as a corner repeated within one triangle
    // adds its face normal once.
    std::vector<NVec3> sums(vertexCount);
    for (const NTri& t : triangles)
    {
        const NVec3 n = FaceNormal(t);
        for (int c = 0; c < 3; ++c)
        {
            const uint16_t v = t[c];
            const bool repeated = (c >= 1 && t[0] == v) || (c == 2 && t[1] == v);
            if (v < vertexCount && !repeated)
            {
                sums[v].x += n.x;
                sums[v].y += n.y;
                sums[v].z += n.z;
            }
        }
    }
    normals.resize(vertexCount);
    for (size_t v = 0; v < vertexCount; ++v)
    {
        normals[v] = normalised(sums[v]);
    }
    normalIndices = triangles;
}

void NMesh::ComputeTriangleNormals()
{
    m_triangleNormals.resize(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i)
    {
        m_triangleNormals[i] = FaceNormal(triangles[i]);
    }
}

std::optional<NBox> NMesh::BoundingBox()
{
    if (!m_box && !positions.empty())
    {
        NBox box{ positions[0].x, positions[0].y, positions[0].z,
                  positions[0].x, positions[0].y, positions[0].z };
        for (const NVec3& p : positions)
        {
            box[0] = std::min(box[0], p.x);
            box[1] = std::min(box[1], p.y);
            box[2] = std::min(box[2], p.z);
            box[3] = std::max(box[3], p.x);
            box[4] = std::max(box[4], p.y);
            box[5] = std::max(box[5], p.z);
        }
        m_box = box;
    }
    return m_box;
}

} // namespace corvane
