#pragma once

#include "core/Result.h"
#include "model/GzipFile.h"
#include "model/NMesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane
{

// The reduced-detail copy of the model: for some objects a coarser mesh the 3D windows
// draw while the camera moves. It lives in a gzip file of its own beside the model data,
// made by the data-set builder, and names the model data it was made from (the CRC-32
// and length of the uncompressed model data), so a copy left over from other model data
// is never drawn. A missing, damaged or foreign file just means full detail.
constexpr const char* kReducedModelFile = "a215000.lod";

// One object's coarser mesh.
struct NReducedMeshData
{
    int32_t object = -1;
    NVecList positions;
    NTriList triangles;
};

struct NReducedDetailData
{
    GzipTrailer modelData; // the model data the meshes were made from
    std::vector<NReducedMeshData> meshes;
};

// The uncompressed file: magic "CVLOD001", the model data's CRC-32 and length, the
// number of meshes, then per mesh its object index, vertex and triangle counts, the
// positions (three floats each) and the triangles (three 16-bit indices each), all
// little-endian.
std::string EncodeReducedDetail(const NReducedDetailData& data);
// Reads what EncodeReducedDetail wrote; fails on any byte that does not fit (a count
// beyond the data, an index outside its mesh's vertices, an object index out of
// 0 … objectCount − 1 or given twice, bytes after the end).
Result<NReducedDetailData> DecodeReducedDetail(const std::string& bytes, int32_t objectCount);

// The coarser meshes of one model, read from their file on first use.
class NReducedDetail
{
  public:
    // path: the gzip file; expected: the trailer of the model data in use.
    void SetSource(std::string path, GzipTrailer expected, int32_t objectCount);

    // Reads the file the first time it is called; true when coarser meshes are
    // available. A failure is remembered: the file is not read again.
    bool Load();
    bool Loaded() const
    {
        return m_state == State::kLoaded;
    }
    // Why the last Load gave no meshes (empty when it did or was not tried).
    const std::string& Problem() const
    {
        return m_problem;
    }

    // The coarser mesh of an object; null when it has none or nothing was loaded.
    NMesh* MeshOf(int32_t object) const;
    // Triangles of all coarser meshes together.
    size_t TriangleCount() const;

  private:
    enum class State
    {
        kNotTried,
        kLoaded,
        kFailed
    };
    std::string m_path;
    GzipTrailer m_expected;
    int32_t m_objectCount = 0;
    State m_state = State::kNotTried;
    std::string m_problem;
    std::vector<std::unique_ptr<NMesh>> m_meshes; // one slot per object
};

} // namespace corvane
