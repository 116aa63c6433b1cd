#include "model/MeshFileReader.h"

#include "model/LittleEndian.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace corvane
{

MeshFileReader::~MeshFileReader()
{
    Close();
}

void MeshFileReader::Close()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_path.clear();
    m_fileSize = 0;
    std::vector<uint8_t>().swap(m_scratch);
}

bool MeshFileReader::Open(const std::string& path)
{
    if (m_file != nullptr && path == m_path)
    {
        return true;
    }
    Close();
    m_file = std::fopen(path.c_str(), "rb");
    if (m_file == nullptr)
    {
        return false;
    }
    m_path = path;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    m_fileSize = error ? 0 : static_cast<int64_t>(size);
    return true;
}

bool MeshFileReader::ReadBlock(uint32_t offset, uint32_t bytes)
{
    if (bytes == 0)
    {
        return true;
    }
    return std::fseek(m_file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(m_scratch.data(), 1, bytes, m_file) == bytes;
}

std::unique_ptr<NMesh> MeshFileReader::Read(const std::string& path,
                                            const NObjectRecord& r,
                                            size_t materialCount)
{
    if (!Open(path))
    {
        return nullptr;
    }
    // A record pointing outside the unpacked copy (a damaged or foreign file) gives no
    // mesh rather than one built from whatever bytes happen to be there.
    const auto inside = [this](uint32_t offset, uint32_t bytes)
    { return static_cast<int64_t>(offset) + static_cast<int64_t>(bytes) <= m_fileSize; };
    const bool hasTex = r.HasTexCoords();
    if (!inside(r.vertexOffset, r.vertexBytes) || !inside(r.indexOffset, r.indexBytes) ||
        (hasTex && !inside(r.texOffset, r.texBytes)))
    {
        return nullptr;
    }
    // Sized only after the checks above, so a damaged record cannot ask for more
    // memory than the copy holds.
    const size_t largest = std::max({ r.indexBytes, r.vertexBytes, hasTex ? r.texBytes : 0u });
    if (m_scratch.size() < 2 * largest)
    {
        m_scratch.resize(2 * largest);
    }
    auto mesh = std::make_unique<NMesh>();
    const uint32_t triangleCount = r.TriangleCount();
    const uint32_t vertexCount = r.VertexCount();
    if (!ReadBlock(r.vertexOffset, r.vertexBytes))
    {
        return nullptr;
    }
    mesh->SetVertexCount(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        const uint8_t* p = m_scratch.data() + 12 * size_t{ v };
        mesh->positions[v] = { le::getF32(p), le::getF32(p + 4), le::getF32(p + 8) };
    }
    if (hasTex)
    {
        if (!ReadBlock(r.texOffset, r.texBytes))
        {
            return nullptr;
        }
        mesh->SizeTexIndices(triangleCount);
        std::vector<NTexCoord> pairs(r.texBytes / 8);
        for (size_t i = 0; i < pairs.size(); ++i)
        {
            const uint8_t* p = m_scratch.data() + 8 * i;
            pairs[i] = { le::getF32(p), le::getF32(p + 4) };
        }
        mesh->SetTexCoords(pairs.data(), static_cast<uint32_t>(pairs.size()));
    }
    if (!ReadBlock(r.indexOffset, r.indexBytes))
    {
        return nullptr;
    }
    mesh->SetTriangleCount(triangleCount);
    const bool byteIndices = r.HasByteIndices();
    const size_t width = byteIndices ? 1 : 2;
    const auto indexAt = [&](size_t k) -> uint16_t
    {
        const uint8_t* p = m_scratch.data() + k * width;
        return byteIndices ? uint16_t{ *p } : le::getU16(p);
    };
    const size_t perTriangle = hasTex ? 6 : 3;
    const size_t texCount = mesh->texCoords.size();
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const size_t base = size_t{ t } * perTriangle;
        NTri tri{ indexAt(base), indexAt(base + 1), indexAt(base + 2) };
        if (tri[0] >= vertexCount || tri[1] >= vertexCount || tri[2] >= vertexCount)
        {
            return nullptr; // an index outside the vertices would be drawn from nowhere
        }
        if (r.HasReversedWinding())
        {
            std::swap(tri[0], tri[1]);
        }
        mesh->triangles[t] = tri;
        if (hasTex)
        {
            NTri texTri{ indexAt(base + 3), indexAt(base + 4), indexAt(base + 5) };
            if (texTri[0] >= texCount || texTri[1] >= texCount || texTri[2] >= texCount)
            {
                return nullptr;
            }
            if (r.HasReversedWinding())
            {
                std::swap(texTri[0], texTri[1]);
            }
            mesh->texIndices[t] = texTri;
        }
    }
    // A material number outside the list falls back to the default material.
    mesh->materialIndex = r.matId < materialCount ? r.matId : 0;
    mesh->pairedMark = r.IsPaired() ? 1 : 0;
    mesh->systemMask = r.contentId;
    mesh->ComputeNormals();
    return mesh;
}

} // namespace corvane
