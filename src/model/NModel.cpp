/*
 * Builds and queries the object catalog held by NModel. BuildCatalog copies the shipped object
 * records, finds the mesh slot count and the byte length the unpacked copy must reach, and turns
 * the material table into material lists. The name and group accessors read the shipped name table
 * by the same object index. Group numbers are computed from the object name list on first use and
 * cached in m_groups, which BuildCatalog resets so that a new table recomputes them.
 */
#include "model/NModel.h"

#include "model/NGroups.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace corvane
{

NModel::NModel() = default;

NModel::~NModel()
{
    // The read ahead is stopped and the mesh file closed first, so nothing still reads from the
    // folder removed below.
    m_readAhead.Cancel();
    EndMeshReading();
    if (!m_temporaryFolder.empty())
    {
        // Removal errors are dropped: a destructor cannot report them, and this overload does not
        // throw.
        std::error_code ignored;
        std::filesystem::remove_all(m_temporaryFolder, ignored);
    }
}

void NModel::AdoptTemporaryFolder(std::string folder)
{
    m_temporaryFolder = std::move(folder);
}

void NModel::BuildCatalog(std::shared_ptr<const NShippedTables> tables)
{
    // Stopped before the records change, since its jobs were built from the old records.
    m_readAhead.Cancel();
    EndMeshReading();
    m_tables = std::move(tables);
    m_records.clear();
    m_meshes.clear();
    m_materials.clear();
    m_textureNames.clear();
    m_groups.reset();
    m_exclusionMask.SetSize(0);
    m_meshSlotCount = 0;
    m_requiredDataBytes = 0;
    m_meshReadFailures = 0;
    // Stays missing until PrepareUnpackedCopy judges the unpacked copy.
    m_dataState = NModelDataState::kMissing;
    m_dataError.clear();
    m_modelDataFileName = kModelDataFileName;
    // Without tables the catalog is empty and m_tables stays null, which LoadModel checks before
    // preparing a copy.
    if (!m_tables)
    {
        m_resultCount = 0;
        m_slotMap.SetSize(0);
        m_sceneMaterials.clear();
        return;
    }

    m_records = m_tables->records;
    const int32_t count = ObjectCount();
    m_resultCount = count;
    m_slotMap.FillIdentity(count);
    // Scanning from the end finds the last record with geometry: vertexBytes of 0, 5, 0 give a
    // slot count of 2; with none it stays 0.
    for (int32_t i = count - 1; i >= 0; --i)
    {
        if (m_records[static_cast<size_t>(i)].vertexBytes != 0)
        {
            m_meshSlotCount = i + 1;
            break;
        }
    }
    // The bytes the unpacked copy must hold: the end of the furthest block that would
    // be read (SKIN objects never are).
    for (const NObjectRecord& r : m_records)
    {
        if ((r.contentId & kSystemSkin) != 0)
        {
            continue;
        }
        // A zero-length block adds nothing, so its offset is not required; widening to 64 bits
        // keeps the sum from wrapping, e.g. offset 4000000000 plus 500000000 bytes gives
        // 4500000000.
        const auto end = [](uint32_t offset, uint32_t bytes)
        { return bytes == 0 ? 0 : int64_t{ offset } + int64_t{ bytes }; };
        m_requiredDataBytes = std::max({ m_requiredDataBytes,
                                         end(r.vertexOffset, r.vertexBytes),
                                         end(r.indexOffset, r.indexBytes),
                                         r.HasTexCoords() ? end(r.texOffset, r.texBytes) : 0 });
    }
    // One empty slot per object, filled by GetMesh on first use.
    m_meshes.resize(static_cast<size_t>(count));
    for (const NMaterialRecord& record : m_tables->materials)
    {
        m_materials.push_back(MaterialFromRecord(record));
        // Texture names run parallel to the materials, one per material index.
        m_textureNames.push_back(m_materials.back().textureName);
    }
    // The scene's materials start as a copy and can be changed through SceneMaterials without
    // touching m_materials.
    m_sceneMaterials = m_materials;
}

const NObjectRecord* NModel::ObjectRecord(int32_t index) const
{
    if (index < 0 || index >= ObjectCount())
    {
        return nullptr;
    }
    return &m_records[static_cast<size_t>(index)];
}

const NObjectNames& NModel::Names(int32_t index) const
{
    // Names returns a reference and has no null to give back, so a bad index stops the program.
    if (index < 0 || index >= ObjectCount())
    {
        std::fprintf(stderr,
                     "NModel::Names(): expected an object index 0..%d, got %d\n",
                     ObjectCount() - 1,
                     index);
        std::abort();
    }
    return m_tables->names[static_cast<size_t>(index)];
}

std::vector<std::u16string> NModel::ObjectNameList() const
{
    std::vector<std::u16string> list(static_cast<size_t>(ObjectCount()));
    for (int32_t i = 0; i < ObjectCount(); ++i)
    {
        // Deleted records keep an empty name, so list position still equals object index.
        if (!m_records[static_cast<size_t>(i)].IsDeleted())
        {
            list[static_cast<size_t>(i)] = m_tables->names[static_cast<size_t>(i)][kNameObject];
        }
    }
    return list;
}

const NIndexList& NModel::GroupList() const
{
    // m_groups is mutable so this const accessor can fill the cache on first call.
    if (!m_groups)
    {
        const std::vector<int32_t> numbers = ComputeGroupNumbers(ObjectNameList());
        m_groups.emplace();
        m_groups->CopyFrom(numbers.data(), static_cast<int32_t>(numbers.size()));
    }
    return *m_groups;
}

int32_t NModel::GroupCount() const
{
    return GroupList().DistinctCount();
}

std::u16string NModel::GroupBaseName(int32_t group) const
{
    const NIndexList& groups = GroupList();
    const int32_t leader = groups.FirstPosition(group);
    // A position at or past the end of the list means no object carries this group number.
    if (leader >= groups.Count())
    {
        return {};
    }
    // The shipped name, also for a deleted leader: placeholders before the first
    // structure carry a name too.
    return GroupBaseNameOf(m_tables->names[static_cast<size_t>(leader)][kNameObject]);
}

} // namespace corvane
