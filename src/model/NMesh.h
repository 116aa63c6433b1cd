#pragma once

#include "model/NObjectRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane
{

struct NVec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const NVec3&) const = default;
};
using NVecList = std::vector<NVec3>;

// Three unsigned 16-bit indices: a triangle's vertices, normals or texture coordinates.
using NTri = std::array<uint16_t, 3>;
using NTriList = std::vector<NTri>;

struct NTexCoord
{
    float u = 0.0f;
    float v = 0.0f;
    bool operator==(const NTexCoord&) const = default;
};

// Minimum x, y, z then maximum x, y, z.
using NBox = std::array<float, 6>;

// Caches that the renderer and picking attach to a mesh (per-triangle marks, cut
// results, ...). The model only owns them: they are freed with the mesh.
class NMeshCache
{
  public:
    virtual ~NMeshCache() = default;
};

// The drawable geometry of one model object.
class NMesh
{
  public:
    NVecList positions;
    std::vector<NTexCoord> texCoords;        // empty when the object has none
    NTriList texIndices;                     // per triangle when texCoords is not empty
    NTriList normalIndices;                  // per triangle; the vertex triple once normals exist
    NVecList normals;                        // one unit normal per vertex; empty until computed
    NTriList triangles;                      // the faces
    int32_t winding = 0;                     // 0: front faces counter-clockwise
    uint8_t textureReplace = 0;              // 0: the texture modulates the lit colour
    int32_t materialIndex = -1;              // index into the catalog's material list
    int32_t slot = -1;                       // the view slot the mesh was resolved for
    uint32_t systemMask = 0xFFFFFFFFu;       // the object's contentId
    uint8_t pairedMark = 0;                  // flag bit 5 of the object record
    int8_t side = -1;                        // body side once computed (navigation/ObjectSide.h)
    std::u16string name;                     // "Object Name", set when a scene resolves the object
    const NObjectNames* names = nullptr;     // the object's four names (owned by the catalog)
    std::unique_ptr<NMeshCache> renderCache; // renderer's caches, freed with the mesh
    NMesh* reduced = nullptr; // a coarser copy drawn while the camera moves (owned by the model)

    NMesh() = default;
    NMesh(const NMesh&) = delete;
    NMesh& operator=(const NMesh&) = delete;
    NMesh(NMesh&&) = default;
    NMesh& operator=(NMesh&&) = default;

    uint32_t VertexCount() const
    {
        return static_cast<uint32_t>(positions.size());
    }
    uint32_t TriangleCount() const
    {
        return static_cast<uint32_t>(triangles.size());
    }

    // n positions at the origin; clears normals and the bounding box.
    void SetVertexCount(uint32_t n);
    // n zero triangles.
    void SetTriangleCount(uint32_t n);
    void SetTexCoords(const NTexCoord* pairs, uint32_t n);
    // n zero texture index triples.
    void SizeTexIndices(uint32_t n);

    // One unit normal per vertex: the normalised sum of the face normals of the
    // triangles using it (a triangle listing a vertex twice counts once); a vertex
    // used by no triangle, or whose sum is zero, keeps a zero normal. normalIndices
    // become the triangle vertex triples. Skipped when normals are already present.
    void ComputeNormals();
    // One unit face normal per triangle, recomputed on each call.
    void ComputeTriangleNormals();
    const NVecList& TriangleNormals() const
    {
        return m_triangleNormals;
    }
    // Per-axis minimum and maximum of the positions, computed once; none without vertices.
    std::optional<NBox> BoundingBox();

    // The normalised cross product of (p1 - p0) and (p2 - p0); zero for a degenerate
    // triangle or an index outside the positions.
    NVec3 FaceNormal(const NTri& triangle) const;

  private:
    NVecList m_triangleNormals;
    std::optional<NBox> m_box;
};

} // namespace corvane
