#pragma once

#include "core/NStateArray.h"
#include "model/NIndexList.h"
#include "model/NMaterial.h"
#include "model/MeshFileReader.h"
#include "model/MeshReadAhead.h"
#include "model/NMesh.h"
#include "model/NObjectRecord.h"
#include "model/NShippedTables.h"
#include "model/NSystemTable.h"
#include "model/ReducedDetail.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane
{

// Reads the state array of a view file (the exclusion view); nullopt when the file is
// missing or unreadable. Injected by the program so the catalog does not depend on the
// view file code.
using NExclusionReader = std::function<std::optional<NStateArray>(const std::string& path)>;

// What the start-up load made of the model data.
enum class NModelDataState
{
    kGood,       // an unpacked copy that matches the compressed data and holds every mesh
    kMissing,    // no compressed data and no unpacked copy to read meshes from
    kDamaged,    // the compressed data is damaged, or holds fewer bytes than the meshes need
    kUnwritable, // the compressed data is sound but the unpacked copy cannot be written
};

// The model catalog: the objects of the anatomical model, their names, body systems,
// groups, materials, and the meshes read so far from the unpacked model data.
class NModel
{
  public:
    // Room for this many mesh slots.
    static constexpr int32_t kMaxMeshSlots = 10000;
    // Unpacking keeps at most this many decompressed bytes.
    static constexpr int64_t kMaxUnpackedBytes = 100000000;

    NModel();
    ~NModel();
    NModel(const NModel&) = delete;
    NModel& operator=(const NModel&) = delete;

    // Start-up load: reads the exclusion view (through readExclusion, when given),
    // builds the catalog from the shipped tables, and makes sure unpackFolder +
    // "a2150001.000" holds the data of sourceFolder + "a215000.000": the copy is kept
    // when its length and CRC-32 match the gzip trailer of the compressed file and it
    // reaches every mesh of the object table, and unpacked again otherwise. Folders end
    // with a separator. Returns the object count, or 0 when tables is null; whether
    // meshes can be read is DataState(), and why not DataError().
    int32_t LoadModel(std::shared_ptr<const NShippedTables> tables,
                      const std::string& sourceFolder,
                      const std::string& unpackFolder,
                      const std::string& exclusionViewPath,
                      const NExclusionReader& readExclusion = {});
    // Building the catalog from the shipped tables alone (the first step of LoadModel):
    // identity slot map, mesh slots cleared, materials from the material table.
    void BuildCatalog(std::shared_ptr<const NShippedTables> tables);

    // Decompresses the gzip file gzPath into outPath, keeping at most
    // kMaxUnpackedBytes. The output appears under outPath only when complete (written
    // to a temporary file, then renamed), so a failed or interrupted unpack never
    // leaves a partial copy that a later start would take as valid. Returns 1 on
    // success, 0 when the input cannot be read, yields no data or the output cannot
    // be written (an empty outPath is left when the stream held no data).
    static int UnpackFile(const std::string& gzPath, const std::string& outPath);
    // Whether the file at copyPath holds exactly the data the gzip file at gzPath packs,
    // by the length and CRC-32 its trailer records, and at least requiredBytes. Reads
    // the whole copy; a verdict is remembered for the process by path, size and time.
    static bool UnpackedCopyMatches(const std::string& copyPath,
                                    const std::string& gzPath,
                                    int64_t requiredBytes = 0);

    NModelDataState DataState() const
    {
        return m_dataState;
    }
    // Why the model data is not good, for a person; empty when it is.
    const std::string& DataError() const
    {
        return m_dataError;
    }
    // The model data was good at load and every mesh read since has succeeded; only
    // then does a scene show every object its view names.
    bool DataIntact() const
    {
        return m_dataState == NModelDataState::kGood && m_meshReadFailures == 0;
    }
    // Meshes that could not be read (outside the copy, a failed read, bad indices).
    int32_t MeshReadFailures() const
    {
        return m_meshReadFailures;
    }
    // How many bytes the unpacked copy must hold for every mesh of the object table.
    int64_t RequiredDataBytes() const
    {
        return m_requiredDataBytes;
    }
    // Makes the catalog remove folder (a temporary unpack) when it is destroyed.
    void AdoptTemporaryFolder(std::string folder);
    const std::string& TemporaryFolder() const
    {
        return m_temporaryFolder;
    }

    int32_t ObjectCount() const
    {
        return static_cast<int32_t>(m_records.size());
    }
    // The index of the last record with geometry (non-zero vertexBytes) plus one.
    int32_t MeshSlotCount() const
    {
        return m_meshSlotCount;
    }
    int32_t ResultCount() const
    {
        return m_resultCount;
    }
    // Null when index is outside the object table.
    const NObjectRecord* ObjectRecord(int32_t index) const;
    // The four names; index must be inside the object table.
    const NObjectNames& Names(int32_t index) const;

    // The mesh of an object, read from the unpacked copy on first use. Null for an
    // index outside the table, for objects of system SKIN, when the unpacked copy
    // cannot be opened, and when the record points outside the copy.
    NMesh* GetMesh(int32_t index);
    // The mesh when already loaded, without reading; null otherwise (also for a mesh a
    // read ahead holds and has not handed over yet).
    NMesh* LoadedMesh(int32_t index) const;
    // Closes the unpacked copy and frees the scratch buffer.
    void EndMeshReading();
    // Starts reading the meshes of these objects on a second thread (those not read yet,
    // with geometry, not of system SKIN), so that the GetMesh calls that follow find
    // them read. The first GetMesh waits for the read to end and takes its meshes. A
    // read ahead still running is cancelled first.
    void ReadAhead(const std::vector<int32_t>& objects);
    // True from ReadAhead until GetMesh (or UseReducedDetail) takes its meshes.
    bool ReadingAhead() const
    {
        return m_readAhead.Running();
    }

    // The coarser meshes the 3D windows draw while the camera moves: their file, and the
    // compressed model data they must have been made from.
    void SetReducedDetailSource(const std::string& path, const std::string& modelDataPath);
    // Reads the coarser meshes on the first call and hangs each on its object's mesh
    // (NMesh::reduced), now and for every mesh read later; true when there are any.
    bool UseReducedDetail();
    const NReducedDetail& ReducedDetail() const
    {
        return m_reduced;
    }
    bool MeshFileOpen() const
    {
        return m_reader.IsOpen();
    }
    size_t ScratchBytes() const
    {
        return m_reader.ScratchBytes();
    }

    // The system table (codes, prefixes, display names).
    NSystemTable& Systems()
    {
        return m_systems;
    }
    const NSystemTable& Systems() const
    {
        return m_systems;
    }
    static int SystemIndex(uint32_t mask)
    {
        return corvane::SystemIndex(mask);
    }
    static uint32_t MaskOfCode(std::string_view code)
    {
        return corvane::MaskOfCode(code);
    }
    const std::u16string& SystemCode(uint32_t mask) const
    {
        return m_systems.Code(mask);
    }
    const std::u16string& SystemPrefix(uint32_t mask) const
    {
        return m_systems.Prefix(mask);
    }
    const std::u16string& SystemDisplayName(int index) const
    {
        return m_systems.DisplayName(index);
    }

    // "Object Name" of every object; empty for deleted records.
    std::vector<std::u16string> ObjectNameList() const;
    // The group number of every object, computed on first use.
    const NIndexList& GroupList() const;
    int32_t GroupCount() const;
    // Base name of the group's first object; empty when no object has that number.
    std::u16string GroupBaseName(int32_t group) const;

    const NStateArray& ExclusionMask() const
    {
        return m_exclusionMask;
    }
    const NIndexList& SlotMap() const
    {
        return m_slotMap;
    }
    NMaterialList& SceneMaterials()
    {
        return m_sceneMaterials;
    }
    const NMaterialList& SceneMaterials() const
    {
        return m_sceneMaterials;
    }
    const NMaterialList& Materials() const
    {
        return m_materials;
    }
    const std::vector<std::u16string>& TextureNames() const
    {
        return m_textureNames;
    }
    const std::string& ModelDataFileName() const
    {
        return m_modelDataFileName;
    }
    const std::string& UnpackedPath() const
    {
        return m_unpackedPath;
    }
    // Size of the unpacked copy in bytes (0 when it is missing).
    int64_t UnpackedSize() const;

  private:
    std::unique_ptr<NMesh> ReadMesh(const NObjectRecord& record);
    // Gives the meshes a read ahead has read their slots, once it has ended.
    void AdoptReadAhead();
    // Puts a mesh read for an object into its slot, with the object's names and coarser
    // mesh; returns it.
    NMesh* Keep(int32_t index, std::unique_ptr<NMesh> mesh);
    void PrepareUnpackedCopy(const std::string& compressedPath);

    std::shared_ptr<const NShippedTables> m_tables;
    std::vector<NObjectRecord> m_records;
    std::vector<std::unique_ptr<NMesh>> m_meshes; // one slot per object
    int32_t m_meshSlotCount = 0;
    NMaterialList m_materials;
    NMaterialList m_sceneMaterials;
    std::vector<std::u16string> m_textureNames;
    NSystemTable m_systems;
    NIndexList m_slotMap;
    mutable std::optional<NIndexList> m_groups;
    NStateArray m_exclusionMask;
    std::string m_modelDataFileName;
    std::string m_unpackedPath;
    MeshFileReader m_reader;
    MeshReadAhead m_readAhead;
    int32_t m_resultCount = 0;
    int64_t m_requiredDataBytes = 0;
    NModelDataState m_dataState = NModelDataState::kMissing;
    std::string m_dataError;
    int32_t m_meshReadFailures = 0;
    std::string m_temporaryFolder;
    NReducedDetail m_reduced;
};

// The installer's step at start: copies programFolder + "a215000.000" into the user
// data folder when it is not there yet, or when the program now ships different model
// data (the unpacked copy then no longer matches the installed file's trailer and is
// unpacked anew at load). A shipped file that would replace an installed one is
// decompressed in full first: a damaged one never replaces the installed copy. The copy is
// atomic: a temporary file renamed on success. Succeeds without copying when the
// installed file matches or the program folder has none; fails when there is nothing
// to install, the shipped file is damaged or the copy cannot be written (an installed
// copy is then left as it was).
Status InstallModelData(const std::string& programFolder, const std::string& userDataFolder);

} // namespace corvane
