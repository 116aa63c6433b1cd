/*
 * Prepares the unpacked model data and reads meshes from it. LoadModel reads the exclusion view
 * and builds the catalog, then PrepareUnpackedCopy keeps the existing unpacked copy when it agrees
 * with the compressed file's gzip trailer, or unpacks anew through an atomic writer, recording the
 * outcome in m_dataState and m_dataError. GetMesh first takes over the meshes a finished read
 * ahead holds, then reads missing ones through the shared MeshFileReader, and Keep attaches names
 * and coarser meshes. InstallModelData copies the shipped compressed file into the user folder
 * when none is installed or the installed one differs, checking a replacement by full
 * decompression first.
 */
#include "core/AtomicFile.h"
#include "model/GzipFile.h"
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
    // Without a dot the whole name is the title and the extension is empty, so the insert is
    // appended: "data" with "01" gives "data01".
    const std::string title = dot == std::string::npos ? dataFileName : dataFileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : dataFileName.substr(dot);
    return title + insert + extension;
}

int64_t fileSize(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // -1 marks a missing or unreadable file, so callers can tell it apart from an empty file of
    // size 0.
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
    // Checked before the writer opens, so a missing input is reported as missing rather than as an
    // unwritable output.
    if (!std::filesystem::exists(gzPath))
    {
        return { NModelDataState::kMissing, 0, gzPath + " is missing" };
    }
    AtomicFileWriter out(outPath);
    if (Status opened = out.open(); !opened)
    {
        return { NModelDataState::kUnwritable, 0, opened.error() };
    }
    // Inflated data goes straight to the writer; the sink's result tells the inflater whether the
    // write succeeded.
    const GzipResult read =
      InflateGzipFile(gzPath,
                      NModel::kMaxUnpackedBytes,
                      [&out](const char* data, size_t size) { return out.write(data, size); });
    switch (read.outcome)
    {
        case GzipOutcome::kComplete:
        // A capped stream is kept; PrepareUnpackedCopy then marks it damaged when it falls short
        // of the bytes the meshes need.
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
    // bytes is the decompressed length; UnpackFile treats zero as failure even though an empty
    // file was committed.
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
    // A single remembered verdict: checking another copy path replaces it.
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
    // Cheap checks come first, so a copy of the wrong size is rejected without being read. A gzip
    // trailer records the length modulo 2^32, hence the cast: a size of 4294967297 compares equal
    // to a recorded length of 1.
    if (!expected || size < 0 || size < requiredBytes ||
        static_cast<uint32_t>(size) != expected->length)
    {
        return false;
    }
    std::error_code error;
    // When the modification time cannot be read, the remembered verdict is neither used nor
    // stored.
    const auto time = std::filesystem::last_write_time(copyPath, error);
    std::optional<CopyVerdict>& verdict = lastVerdict();
    // Path, size, modification time and trailer must all agree, so a rewritten copy or new
    // compressed data forces a fresh checksum.
    if (!error && verdict && verdict->copyPath == copyPath && verdict->size == size &&
        verdict->time == time && verdict->expected == *expected)
    {
        return verdict->matches;
    }
    const auto actual = ChecksumOfFile(copyPath);
    // A copy whose checksum cannot be computed counts as not matching.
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
    // Starts as good; each failure path overwrites state and message through fail.
    m_dataState = NModelDataState::kGood;
    m_dataError.clear();
    const std::string required = std::to_string(m_requiredDataBytes);
    // No readable trailer: the file exists but is not gzip data, or it is absent.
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
    // The writer replaces the copy only on commit, so a failed unpack leaves the earlier copy in
    // place.
    const UnpackResult unpacked = unpack(compressedPath, m_unpackedPath);
    if (unpacked.state != NModelDataState::kGood)
    {
        return fail(unpacked.state, unpacked.message);
    }
    // A sound stream that is too short: 1000 bytes against a requirement of 1200 leaves the copy
    // written but the state damaged.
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
    // Read before the catalog is rebuilt, applied after, once the object count is known to resize
    // it to.
    std::optional<NStateArray> exclusion;
    if (readExclusion)
    {
        exclusion = readExclusion(exclusionViewPath);
    }
    BuildCatalog(std::move(tables));
    // Set even without tables, so UnpackedPath always reflects the latest load.
    m_unpackedPath = unpackFolder + modelFileName(m_modelDataFileName, "01");
    if (m_tables)
    {
        PrepareUnpackedCopy(sourceFolder + modelFileName(m_modelDataFileName, "0"));
    }
    const int32_t result = ObjectCount();
    // With no objects or no view, the mask keeps the size 0 BuildCatalog gave it.
    if (result > 0 && exclusion)
    {
        m_exclusionMask = std::move(*exclusion);
        m_exclusionMask.Resize(result);
    }
    return result;
}

int64_t NModel::UnpackedSize() const
{
    // A missing file's -1 is reported as 0.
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
    // Taken over first, so a mesh the read ahead already holds is not read a second time.
    AdoptReadAhead();
    const NObjectRecord* record = ObjectRecord(index);
    if (record == nullptr || (record->contentId & kSystemSkin) != 0)
    {
        return nullptr;
    }
    if (NMesh* kept = m_meshes[static_cast<size_t>(index)].get())
    {
        return kept;
    }
    std::unique_ptr<NMesh> read = ReadMesh(*record);
    if (!read)
    {
        // The slot stays empty, so a later call for the same index reads again and counts again on
        // failure.
        ++m_meshReadFailures;
        return nullptr;
    }
    return Keep(index, std::move(read));
}

NMesh* NModel::Keep(int32_t index, std::unique_ptr<NMesh> mesh)
{
    // Points into the shipped name table, which m_tables keeps alive.
    mesh->names = &m_tables->names[static_cast<size_t>(index)];
    mesh->reduced = m_reduced.MeshOf(index);
    std::unique_ptr<NMesh>& slot = m_meshes[static_cast<size_t>(index)];
    slot = std::move(mesh);
    return slot.get();
}

void NModel::SetReducedDetailSource(const std::string& path, const std::string& modelDataPath)
{
    m_reduced.SetSource(path, ReadGzipTrailer(modelDataPath).value_or(GzipTrailer{}), ObjectCount());
}

void NModel::ReadAhead(const std::vector<int32_t>& objects)
{
    m_readAhead.Cancel();
    std::vector<MeshReadAhead::Job> jobs;
    jobs.reserve(objects.size());
    for (const int32_t index : objects)
    {
        const NObjectRecord* record = ObjectRecord(index);
        // The same filter GetMesh applies, plus geometry; objects left out are still read by
        // GetMesh on demand.
        if (record != nullptr && record->vertexBytes != 0 &&
            (record->contentId & kSystemSkin) == 0 && !m_meshes[static_cast<size_t>(index)])
        {
            jobs.push_back({ index, *record });
        }
    }
    if (!jobs.empty())
    {
        m_readAhead.Start(m_unpackedPath, std::move(jobs), m_materials.size());
    }
}

void NModel::AdoptReadAhead()
{
    if (!m_readAhead.Running())
    {
        return;
    }
    for (ReadAheadMesh& read : m_readAhead.Finish())
    {
        // A slot filled while the read ran keeps its mesh; the read-ahead copy is destroyed at the
        // end of the iteration.
        if (!m_meshes[static_cast<size_t>(read.object)])
        {
            Keep(read.object, std::move(read.mesh));
        }
    }
}

std::unique_ptr<NMesh> NModel::ReadMesh(const NObjectRecord& record)
{
    return m_reader.Read(m_unpackedPath, record, m_materials.size());
}

bool NModel::UseReducedDetail()
{
    AdoptReadAhead();
    if (m_reduced.Loaded())
    {
        return true;
    }
    if (!m_reduced.Load())
    {
        return false;
    }
    // Meshes already read get their coarser mesh here; later ones get it through Keep.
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
    m_reader.Close();
}

Status InstallModelData(const std::string& programFolder, const std::string& userDataFolder)
{
    const std::string target = userDataFolder + kCompressedModelFile;
    const std::string shipped = programFolder + kCompressedModelFile;
    std::error_code error;
    // This exists overload returns false on error, so an unreadable path counts as absent.
    const bool haveShipped = std::filesystem::exists(shipped, error);
    const bool replacing = std::filesystem::exists(target, error);
    if (replacing)
    {
        const auto installed = gzipIdentity(target);
        // Equal identities mean the same size, CRC-32 and length; an installed file without a
        // readable identity never matches and is replaced.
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
    // The last read hits end of file with a partial count, which is still written before the loop
    // ends.
    while (in)
    {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<size_t>(in.gcount());
        if (got > 0 && !out.write(buffer.data(), got))
        {
            // A failed write stops the copy; the writer keeps the reason and commit() reports it.
            break;
        }
    }
    // bad() separates a read error from the end-of-file and fail bits every finished copy sets.
    if (in.bad())
    {
        return Error{ "cannot read " + shipped };
    }
    return out.commit();
}

} // namespace corvane
