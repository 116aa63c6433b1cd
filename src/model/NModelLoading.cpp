#include "core/AtomicFile.h"
#include "model/GzipFile.h"
#include "model/LittleEndian.h"
#include "model/NModel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace corvane
{

namespace
{

// Copying the shipped file reads it in pieces of this size.
constexpr size_t kCopyChunk = 1u << 20;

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
// Nothing when the file cannot be read or is no gzip file.
std::optional<std::pair<int64_t, GzipTrailer>> gzipIdentity(const std::string& path)
{
    const int64_t size = fileSize(path);
    const auto trailer = ReadGzipTrailer(path);
    if (size < 0 || !trailer)
    {
        return std::nullopt;
    }
    return std::make_pair(size, *trailer);
}

struct UnpackResult
{
    NModelDataState state = NModelDataState::kMissing;
    int64_t bytes = 0;
    std::string message;
};

// Decompresses gzPath into outPath atomically and says what went wrong: a damaged or
// missing input, or an output that cannot be written.
UnpackResult unpack(const std::string& gzPath, const std::string& outPath)
{
    if (!std::filesystem::exists(gzPath))
    {
        return { NModelDataState::kMissing, 0, gzPath + " is missing" };
    }
    AtomicFileWriter out(outPath);
    if (Status opened = out.open(); !opened)
    {
        return { NModelDataState::kUnwritable, 0, opened.error() };
    }
    const GzipResult read =
      InflateGzipFile(gzPath,
                      NModel::kMaxUnpackedBytes,
                      [&out](const char* data, size_t size) { return out.write(data, size); });
    switch (read.outcome)
    {
        case GzipOutcome::kComplete:
        case GzipOutcome::kCapped:
            break;
        case GzipOutcome::kMissing:
            return { NModelDataState::kMissing, 0, read.message };
        case GzipOutcome::kDamaged:
            return { NModelDataState::kDamaged, 0, read.message }; // the temporary file goes
        case GzipOutcome::kSinkFailed:
            break; // the writer keeps the reason; commit() reports it
    }
    if (Status committed = out.commit(); !committed)
    {
        return { NModelDataState::kUnwritable, 0, committed.error() };
    }
    return { NModelDataState::kGood, read.bytes, {} };
}

// Verdicts of UnpackedCopyMatches for this process: reading 37 MB twice (the command
// line checks before it loads) would double the cost.
struct CopyVerdict
{
    std::string copyPath;
    int64_t size = -1;
    std::filesystem::file_time_type time;
    GzipTrailer expected;
    bool matches = false;
};

std::optional<CopyVerdict>& lastVerdict()
{
    static std::optional<CopyVerdict> verdict;
    return verdict;
}

} // namespace

int NModel::UnpackFile(const std::string& gzPath, const std::string& outPath)
{
    const UnpackResult result = unpack(gzPath, outPath);
    return result.state == NModelDataState::kGood && result.bytes > 0 ? 1 : 0;
}

bool NModel::UnpackedCopyMatches(const std::string& copyPath,
                                 const std::string& gzPath,
                                 int64_t requiredBytes)
{
    const auto expected = ReadGzipTrailer(gzPath);
    const int64_t size = fileSize(copyPath);
    if (!expected || size < 0 || size < requiredBytes ||
        static_cast<uint32_t>(size) != expected->length)
    {
        return false;
    }
    std::error_code error;
    const auto time = std::filesystem::last_write_time(copyPath, error);
    std::optional<CopyVerdict>& verdict = lastVerdict();
    if (!error && verdict && verdict->copyPath == copyPath && verdict->size == size &&
        verdict->time == time && verdict->expected == *expected)
    {
        return verdict->matches;
    }
    const auto actual = ChecksumOfFile(copyPath);
    const bool matches = actual && *actual == *expected;
    if (!error)
    {
        verdict = CopyVerdict{ copyPath, size, time, *expected, matches };
    }
    return matches;
}

void NModel::PrepareUnpackedCopy(const std::string& compressedPath)
{
    const auto fail = [this](NModelDataState state, std::string message)
    {
        m_dataState = state;
        m_dataError = std::move(message);
    };
    m_dataState = NModelDataState::kGood;
    m_dataError.clear();
    const std::string required = std::to_string(m_requiredDataBytes);
    if (!ReadGzipTrailer(compressedPath))
    {
        if (std::filesystem::exists(compressedPath))
        {
            return fail(NModelDataState::kDamaged, compressedPath + " is not gzip data");
        }
        // Nothing to check the copy against: one that reaches every mesh is used.
        if (fileSize(m_unpackedPath) >= std::max<int64_t>(m_requiredDataBytes, 1))
        {
            return;
        }
        return fail(NModelDataState::kMissing, compressedPath + " is missing");
    }
    if (UnpackedCopyMatches(m_unpackedPath, compressedPath, m_requiredDataBytes))
    {
        return;
    }
    const UnpackResult unpacked = unpack(compressedPath, m_unpackedPath);
    if (unpacked.state != NModelDataState::kGood)
    {
        return fail(unpacked.state, unpacked.message);
    }
    if (unpacked.bytes < m_requiredDataBytes)
    {
        fail(NModelDataState::kDamaged,
             compressedPath + " holds " + std::to_string(unpacked.bytes) +
               " bytes, the object table needs " + required);
    }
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
    if (m_tables)
    {
        PrepareUnpackedCopy(sourceFolder + modelFileName(m_modelDataFileName, "0"));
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
        if (!slot)
        {
            ++m_meshReadFailures;
            return nullptr;
        }
        slot->names = &m_tables->names[static_cast<size_t>(index)];
        slot->reduced = m_reduced.MeshOf(index);
    }
    return slot.get();
}

void NModel::SetReducedDetailSource(const std::string& path, const std::string& modelDataPath)
{
    m_reduced.SetSource(path, ReadGzipTrailer(modelDataPath).value_or(GzipTrailer{}), ObjectCount());
}

bool NModel::UseReducedDetail()
{
    if (m_reduced.Loaded())
    {
        return true;
    }
    if (!m_reduced.Load())
    {
        return false;
    }
    for (size_t i = 0; i < m_meshes.size(); ++i)
    {
        if (m_meshes[i])
        {
            m_meshes[i]->reduced = m_reduced.MeshOf(static_cast<int32_t>(i));
        }
    }
    return true;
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
    const bool haveShipped = std::filesystem::exists(shipped, error);
    const bool replacing = std::filesystem::exists(target, error);
    if (replacing)
    {
        const auto installed = gzipIdentity(target);
        if (!haveShipped || (installed && installed == gzipIdentity(shipped)))
        {
            return Status::success();
        }
        // The program now ships other model data (an update, a rebuilt data set), or the
        // installed copy is no gzip file at all.
    }
    if (!haveShipped)
    {
        return Error{ "the program folder has no model data (" + shipped + ")" };
    }
    if (replacing)
    {
        // Only sound data replaces what is installed: a full decompression ends with the
        // trailer's CRC-32 and length check. (A first install needs no such check: the
        // unpacking that follows refuses damaged data the same way.)
        const GzipResult check = InflateGzipFile(
          shipped, NModel::kMaxUnpackedBytes, [](const char*, size_t) { return true; });
        if (check.outcome != GzipOutcome::kComplete && check.outcome != GzipOutcome::kCapped)
        {
            return Error{ check.message };
        }
    }
    std::ifstream in(shipped, std::ios::binary);
    if (!in)
    {
        return Error{ "cannot open " + shipped };
    }
    AtomicFileWriter out(target);
    if (Status opened = out.open(); !opened)
    {
        return opened;
    }
    std::vector<char> buffer(kCopyChunk);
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
        return Error{ "cannot read " + shipped };
    }
    return out.commit();
}

} // namespace corvane
