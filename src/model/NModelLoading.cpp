#include "core/AtomicFile.h"
#include "model/LittleEndian.h"
#include "model/NModel.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace corvane
{

namespace
{

// Unpacking reads the stream in pieces of this size.
constexpr size_t kUnpackChunk = 1u << 20;

std::string modelFileName(const std::string& dataFileName, const char* insert)
{
    // "a21500.000" -> title "a21500", extension ".000"; the insert goes between them.
    const size_t dot = dataFileName.rfind('.');
    const std::string title = dot == std::string::npos ? dataFileName : dataFileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : dataFileName.substr(dot);
    return title + insert + extension;
}

int64_t fileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<int64_t>(size);
}

// What tells two gzip files of model data apart cheaply: the file size and the
// stream's trailer, which holds the CRC-32 and the length of the data it packs.
// Nothing when the file cannot be read.
std::optional<std::pair<int64_t, std::array<char, 8>>> gzipIdentity(const std::string& path)
{
    const int64_t size = fileSize(path);
    std::ifstream in(path, std::ios::binary);
    std::array<char, 8> trailer{};
    if (size < 0 || !in)
    {
        return std::nullopt;
    }
    if (size >= static_cast<int64_t>(trailer.size()))
    {
        in.seekg(size - static_cast<int64_t>(trailer.size()));
        in.read(trailer.data(), static_cast<std::streamsize>(trailer.size()));
        if (!in)
        {
            return std::nullopt;
        }
    }
    return std::make_pair(size, trailer);
}

} // namespace

int NModel::UnpackFile(const std::string& gzPath, const std::string& outPath)
{
    gzFile in = gzopen(gzPath.c_str(), "rb");
    if (in == nullptr)
    {
        return 0;
    }
    AtomicFileWriter out(outPath);
    if (!out.open())
    {
        gzclose(in);
        return 0;
    }
    std::vector<char> buffer(kUnpackChunk);
    int64_t total = 0;
    bool failed = false;
    while (total < kMaxUnpackedBytes)
    {
        const auto want = static_cast<unsigned>(
          std::min<int64_t>(static_cast<int64_t>(buffer.size()), kMaxUnpackedBytes - total));
        const int got = gzread(in, buffer.data(), want);
        if (got < 0)
        {
            // A corrupt or truncated stream: keep nothing rather than a partial copy.
            failed = true;
            break;
        }
        if (got == 0)
        {
            // The end of the data, or a stream cut short: zlib tells them apart only
            // through its error state.
            int error = Z_OK;
            gzerror(in, &error);
            failed = error != Z_OK;
            break;
        }
        if (!out.write(buffer.data(), static_cast<size_t>(got)))
        {
            failed = true;
            break;
        }
        total += got;
    }
    gzclose(in);
    if (failed)
    {
        return 0; // the writer discards its temporary file
    }
    // An empty stream still leaves an empty copy, which the next start replaces.
    if (!out.commit())
    {
        return 0;
    }
    return total > 0 ? 1 : 0;
}

int32_t NModel::LoadModel(std::shared_ptr<const NShippedTables> tables,
                          const std::string& sourceFolder,
                          const std::string& unpackFolder,
                          const std::string& exclusionViewPath,
                          const NExclusionReader& readExclusion)
{
    std::optional<NStateArray> exclusion;
    if (readExclusion)
    {
        exclusion = readExclusion(exclusionViewPath);
    }
    BuildCatalog(std::move(tables));
    m_unpackedPath = unpackFolder + modelFileName(m_modelDataFileName, "01");
    const int64_t size = fileSize(m_unpackedPath);
    if (size < kMinUnpackedBytes)
    {
        UnpackFile(sourceFolder + modelFileName(m_modelDataFileName, "0"), m_unpackedPath);
    }
    const int32_t result = ObjectCount();
    if (result > 0 && exclusion)
    {
        m_exclusionMask = std::move(*exclusion);
        m_exclusionMask.Resize(result);
    }
    return result;
}

int64_t NModel::UnpackedSize() const
{
    return std::max<int64_t>(fileSize(m_unpackedPath), 0);
}

NMesh* NModel::LoadedMesh(int32_t index) const
{
    if (index < 0 || index >= ObjectCount())
    {
        return nullptr;
    }
    return m_meshes[static_cast<size_t>(index)].get();
}

NMesh* NModel::GetMesh(int32_t index)
{
    const NObjectRecord* record = ObjectRecord(index);
    if (record == nullptr || (record->contentId & kSystemSkin) != 0)
    {
        return nullptr;
    }
    std::unique_ptr<NMesh>& slot = m_meshes[static_cast<size_t>(index)];
    if (!slot)
    {
        slot = ReadMesh(*record);
        if (slot)
        {
            slot->names = &m_tables->names[static_cast<size_t>(index)];
        }
    }
    return slot.get();
}

void NModel::EndMeshReading()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_fileSize = 0;
    std::vector<uint8_t>().swap(m_scratch);
}

std::unique_ptr<NMesh> NModel::ReadMesh(const NObjectRecord& r)
{
    if (m_file == nullptr)
    {
        m_file = std::fopen(m_unpackedPath.c_str(), "rb");
        if (m_file == nullptr)
        {
            return nullptr;
        }
        m_fileSize = std::max<int64_t>(fileSize(m_unpackedPath), 0);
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
    const auto readBlock = [this](uint32_t offset, uint32_t bytes)
    {
        if (bytes == 0)
        {
            return true;
        }
        return std::fseek(m_file, static_cast<long>(offset), SEEK_SET) == 0 &&
               std::fread(m_scratch.data(), 1, bytes, m_file) == bytes;
    };

    auto mesh = std::make_unique<NMesh>();
    const uint32_t triangleCount = r.TriangleCount();
    const uint32_t vertexCount = r.VertexCount();
    if (!readBlock(r.vertexOffset, r.vertexBytes))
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
        if (!readBlock(r.texOffset, r.texBytes))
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
    if (!readBlock(r.indexOffset, r.indexBytes))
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
    mesh->materialIndex = r.matId < m_materials.size() ? r.matId : 0;
    mesh->pairedMark = r.IsPaired() ? 1 : 0;
    mesh->systemMask = r.contentId;
    mesh->ComputeNormals();
    return mesh;
}

Status InstallModelData(const std::string& programFolder, const std::string& userDataFolder)
{
    const std::string target = userDataFolder + kCompressedModelFile;
    const std::string shipped = programFolder + kCompressedModelFile;
    std::error_code error;
    bool replacing = false;
    if (std::filesystem::exists(target, error))
    {
        const auto installed = gzipIdentity(target);
        const auto current = gzipIdentity(shipped);
        if (!current || installed == current)
        {
            return Status::success();
        }
        // The program now ships other model data (an update, a rebuilt data set): the
        // installed copy and the copy unpacked from it no longer match the object table.
        replacing = true;
    }
    const std::string& source = shipped;
    std::ifstream in(source, std::ios::binary);
    if (!in)
    {
        return Error{ "the program folder has no model data (" + source + ")" };
    }
    AtomicFileWriter out(target);
    if (Status opened = out.open(); !opened)
    {
        return opened;
    }
    std::vector<char> buffer(kUnpackChunk);
    while (in)
    {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<size_t>(in.gcount());
        if (got > 0 && !out.write(buffer.data(), got))
        {
            break;
        }
    }
    if (in.bad())
    {
        return Error{ "cannot read " + source };
    }
    Status committed = out.commit();
    if (committed && replacing)
    {
        std::filesystem::remove(userDataFolder + kUnpackedModelFile, error);
    }
    return committed;
}

} // namespace corvane
