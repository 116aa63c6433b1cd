#include "model/NModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "ModelFixture.h"

namespace corvane
{
namespace
{

namespace fs = std::filesystem;
using test::Bytes;
using test::readAll;
using test::writeAll;
using test::writeGzip;

// A small model: objects laid out in the unpacked copy as vertex block then index
// block, in table order, after a 1000-byte lead that no record points into.
struct TinyModel
{
    std::vector<NObjectRecord> records;
    std::vector<std::u16string> names;
    Bytes data;

    TinyModel()
    {
        data.data.assign(1000, '\0');
    }

    // Adds an object whose vertex block holds the given corners and whose index block
    // holds the given indices (8-bit when byteIndices).
    NObjectRecord& add(std::u16string name,
                       uint32_t system,
                       const std::vector<NVec3>& corners,
                       const std::vector<uint16_t>& indices,
                       uint8_t flags = 0)
    {
        NObjectRecord r;
        r.contentId = system;
        r.flags = flags;
        r.vertexOffset = static_cast<uint32_t>(data.data.size());
        for (const NVec3& v : corners)
        {
            data.f32(v.x);
            data.f32(v.y);
            data.f32(v.z);
        }
        r.vertexBytes = static_cast<uint32_t>(data.data.size()) - r.vertexOffset;
        r.indexOffset = static_cast<uint32_t>(data.data.size());
        for (const uint16_t i : indices)
        {
            if (flags & kObjectByteIndices)
            {
                data.u8(static_cast<uint8_t>(i));
            }
            else
            {
                data.u16(i);
            }
        }
        r.indexBytes = static_cast<uint32_t>(data.data.size()) - r.indexOffset;
        r.texOffset = r.indexOffset;
        records.push_back(r);
        names.push_back(std::move(name));
        return records.back();
    }
    void addPlaceholder(uint32_t system)
    {
        NObjectRecord r;
        r.contentId = system;
        r.flags = kObjectDeleted;
        records.push_back(r);
        names.emplace_back();
    }
    std::shared_ptr<const NShippedTables> tables() const
    {
        return test::tablesOf(records, names);
    }
};

const std::vector<NVec3> kTriangle = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } };

class ModelLoading : public test::TempFolder
{
  protected:
    // Writes the model's data as the compressed file and loads the catalog from it.
    void load(const TinyModel& model, const NExclusionReader& reader = {}, bool sound = true)
    {
        writeGzip(m_dir / kCompressedModelFile, model.data.data);
        ASSERT_EQ(
          m_model.LoadModel(model.tables(), folder(), folder(), folder() + "f1018.set", reader),
          static_cast<int32_t>(model.records.size()));
        if (sound)
        {
            ASSERT_EQ(m_model.DataState(), NModelDataState::kGood) << m_model.DataError();
        }
    }
    NModel m_model;
};

TEST_F(ModelLoading, FirstStartUnpacksAndReadsMeshesOnDemand)
{
    TinyModel model;
    model.addPlaceholder(kSystemSkin);
    auto& humerus = model.add(u"O. humerus 1", kSystemSkel, kTriangle, { 0, 1, 2 }, kObjectPaired);
    humerus.matId = 3;
    model.add(u"O. humerus 2", kSystemSkel, kTriangle, { 0, 2, 1 });
    model.addPlaceholder(kSystemMusc);
    load(model);

    EXPECT_EQ(fs::file_size(m_dir / kUnpackedModelFile), model.data.data.size());
    EXPECT_TRUE(readAll(m_dir / kUnpackedModelFile) == model.data.data);
    EXPECT_EQ(m_model.ObjectCount(), 4);
    EXPECT_EQ(m_model.MeshSlotCount(), 3);     // the last record with vertices is object 2
    EXPECT_EQ(m_model.LoadedMesh(1), nullptr); // nothing read at load time

    NMesh* mesh = m_model.GetMesh(1);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->positions, kTriangle);
    EXPECT_EQ(mesh->triangles, (NTriList{ { 0, 1, 2 } }));
    EXPECT_EQ(mesh->materialIndex, 3);
    EXPECT_EQ(mesh->pairedMark, 1);
    EXPECT_EQ(mesh->systemMask, kSystemSkel);
    ASSERT_EQ(mesh->normals.size(), 3u);
    EXPECT_FLOAT_EQ(mesh->normals[0].z, 1.0f);
    ASSERT_NE(mesh->names, nullptr);
    EXPECT_EQ((*mesh->names)[kNameObject], u"O. humerus 1");
    EXPECT_EQ(m_model.GetMesh(1), mesh); // read once, then kept

    EXPECT_EQ(m_model.GetMesh(2)->pairedMark, 0);
    EXPECT_FLOAT_EQ(m_model.GetMesh(2)->normals[0].z, -1.0f);
    EXPECT_EQ(m_model.GetMesh(-1), nullptr);
    EXPECT_EQ(m_model.GetMesh(4), nullptr);
    EXPECT_EQ(m_model.ObjectRecord(4), nullptr);

    // A deleted placeholder of another system gives an empty mesh.
    NMesh* empty = m_model.GetMesh(3);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->VertexCount(), 0u);
    EXPECT_EQ(empty->TriangleCount(), 0u);
    m_model.EndMeshReading();
}

TEST_F(ModelLoading, MeshesReadAheadOnASecondThreadAreTheMeshesReadOnDemand)
{
    TinyModel model;
    model.addPlaceholder(kSystemSkin);
    auto& humerus = model.add(u"O. humerus 1", kSystemSkel, kTriangle, { 0, 1, 2 }, kObjectPaired);
    humerus.matId = 3;
    model.add(u"O. bad index", kSystemSkel, kTriangle, { 0, 1, 7 });
    model.add(u"O. skin", kSystemSkin, kTriangle, { 0, 1, 2 });
    model.add(u"O. humerus 2", kSystemSkel, kTriangle, { 0, 2, 1 });
    load(model);
    NModel onDemand;
    ASSERT_EQ(onDemand.LoadModel(model.tables(), folder(), folder(), ""), 5);

    // Indexes outside the table, repeated, placeholders and SKIN are passed over.
    m_model.ReadAhead({ 4, 1, 2, 3, 0, -1, 99, 4 });
    for (int32_t i = -1; i <= 5; ++i)
    {
        SCOPED_TRACE(i);
        const NMesh* ahead = m_model.GetMesh(i);
        const NMesh* read = onDemand.GetMesh(i);
        ASSERT_EQ(ahead == nullptr, read == nullptr);
        if (ahead != nullptr)
        {
            EXPECT_EQ(ahead->positions, read->positions);
            EXPECT_EQ(ahead->triangles, read->triangles);
            EXPECT_EQ(ahead->normals, read->normals);
            EXPECT_EQ(ahead->materialIndex, read->materialIndex);
            EXPECT_EQ(ahead->pairedMark, read->pairedMark);
            EXPECT_EQ(ahead->names, read->names == nullptr ? nullptr : &m_model.Names(i));
            EXPECT_EQ(m_model.GetMesh(i), ahead); // handed over once, then kept
        }
    }
    EXPECT_EQ(m_model.GetMesh(1)->materialIndex, 3);
    // The mesh that cannot be read is read again when asked for, and counted once.
    EXPECT_EQ(m_model.MeshReadFailures(), onDemand.MeshReadFailures());
    EXPECT_EQ(m_model.MeshReadFailures(), 1);

    // Loading other data while a read ahead may still run drops what it read.
    m_model.ReadAhead({ 1, 4 });
    TinyModel other;
    other.add(u"O. other", kSystemMusc, { { 5, 5, 5 }, { 6, 5, 5 }, { 5, 6, 5 } }, { 0, 1, 2 });
    load(other);
    ASSERT_NE(m_model.GetMesh(0), nullptr);
    EXPECT_EQ(m_model.GetMesh(0)->positions[0].x, 5.0f);
    EXPECT_EQ(m_model.GetMesh(1), nullptr);
    m_model.ReadAhead({ 0 }); // already read: nothing to do
    m_model.EndMeshReading();
    onDemand.EndMeshReading();
}

TEST_F(ModelLoading, ReversedWindingEightBitIndicesAndSkinObjects)
{
    TinyModel model;
    // A SKIN object is never read, even with sizes that point at real data.
    model.add(u"O. cutis", kSystemSkin, kTriangle, { 0, 1, 2 });
    model.add(u"O. reversed", kSystemSkel, kTriangle, { 0, 1, 2, 2, 1, 0 }, kObjectReversedWinding);
    std::vector<NVec3> fan(256);
    for (size_t i = 0; i < fan.size(); ++i)
    {
        fan[i] = { static_cast<float>(i), static_cast<float>(i % 2), 0 };
    }
    model.add(u"O. byte indices",
              kSystemCart,
              fan,
              { 0, 255, 1, 200, 2, 3 },
              kObjectByteIndices | kObjectReversedWinding);
    load(model);

    EXPECT_EQ(m_model.GetMesh(0), nullptr);
    EXPECT_EQ(m_model.GetMesh(1)->triangles, (NTriList{ { 1, 0, 2 }, { 1, 2, 0 } }));
    const NMesh* bytes = m_model.GetMesh(2);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->VertexCount(), 256u);
    EXPECT_EQ(bytes->triangles, (NTriList{ { 255, 0, 1 }, { 2, 200, 3 } }));
}

TEST_F(ModelLoading, TextureCoordinatesFollowTheirTrianglesInBothIndexWidths)
{
    TinyModel model;
    // Index blocks with texture coordinates: per triangle three vertex indices, then
    // three texture coordinate indices; the coordinates lie after the index block.
    const auto addTextured = [&](uint8_t flags, const std::vector<uint16_t>& indices)
    {
        NObjectRecord& r =
          model.add(u"O. textured", kSystemSkel, kTriangle, indices, flags | kObjectHasTexCoords);
        r.texOffset = static_cast<uint32_t>(model.data.data.size());
        for (const float f : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.125f, 0.375f, 0.625f })
        {
            model.data.f32(f);
        }
        r.texBytes = static_cast<uint32_t>(model.data.data.size()) - r.texOffset;
    };
    addTextured(0, { 0, 1, 2, 3, 2, 1, 2, 1, 0, 0, 1, 2 });
    addTextured(kObjectByteIndices | kObjectReversedWinding, { 0, 1, 2, 3, 2, 1 });
    addTextured(0, { 0, 1, 2, 0, 1, 4 }); // a texture index past the coordinates
    load(model);

    const NMesh* wide = m_model.GetMesh(0);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->TriangleCount(), 2u); // 24 bytes, 12 per triangle
    EXPECT_EQ(wide->triangles, (NTriList{ { 0, 1, 2 }, { 2, 1, 0 } }));
    EXPECT_EQ(wide->texIndices, (NTriList{ { 3, 2, 1 }, { 0, 1, 2 } }));
    EXPECT_EQ(wide->texCoords,
              (std::vector<NTexCoord>{
                { 0.0f, 0.25f }, { 0.5f, 0.75f }, { 1.0f, 0.125f }, { 0.375f, 0.625f } }));

    // 8-bit indices, six bytes per triangle; reversed winding swaps both triples so
    // each corner keeps its texture coordinate.
    const NMesh* narrow = m_model.GetMesh(1);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->triangles, (NTriList{ { 1, 0, 2 } }));
    EXPECT_EQ(narrow->texIndices, (NTriList{ { 2, 3, 1 } }));
    EXPECT_EQ(narrow->texCoords.size(), 4u);

    EXPECT_EQ(m_model.GetMesh(2), nullptr);
}

TEST_F(ModelLoading, DamagedRecordsGiveNoMeshInsteadOfGarbage)
{
    TinyModel model;
    model.add(u"O. good", kSystemSkel, kTriangle, { 0, 1, 2 });
    model.add(u"O. index past the vertices", kSystemSkel, kTriangle, { 0, 1, 3 });
    auto& outside = model.add(u"O. outside", kSystemSkel, kTriangle, { 0, 1, 2 });
    outside.vertexOffset = 0xFFFFFFF0u; // offset + size overflows 32 bits
    auto& beyond = model.add(u"O. beyond", kSystemSkel, kTriangle, { 0, 1, 2 });
    beyond.indexBytes = 1u << 30; // the index block runs past the end of the copy
    auto& material = model.add(u"O. material", kSystemSkel, kTriangle, { 0, 1, 2 });
    material.matId = 999;
    // Records pointing past the data make the model data unsound as a whole; each one
    // still reads as no mesh rather than garbage.
    load(model, {}, false);
    EXPECT_EQ(m_model.DataState(), NModelDataState::kDamaged);

    EXPECT_NE(m_model.GetMesh(0), nullptr);
    EXPECT_EQ(m_model.GetMesh(1), nullptr);
    EXPECT_EQ(m_model.GetMesh(2), nullptr);
    EXPECT_EQ(m_model.GetMesh(3), nullptr);
    ASSERT_NE(m_model.GetMesh(4), nullptr);
    EXPECT_EQ(m_model.GetMesh(4)->materialIndex, 0); // unknown material: the default
}

TEST_F(ModelLoading, MissingOrDamagedModelDataIsReportedNotUsed)
{
    TinyModel model;
    model.add(u"O. humerus 1", kSystemSkel, kTriangle, { 0, 1, 2 });
    const std::string gz = [&]
    {
        writeGzip(m_dir / "good.gz", model.data.data);
        return readAll(m_dir / "good.gz");
    }();
    std::string flipped = gz;
    flipped[gz.size() / 2] = static_cast<char>(flipped[gz.size() / 2] ^ 0x10);
    struct Case
    {
        const char* name;
        std::optional<std::string> compressed; // nothing: no file at all
        NModelDataState state;
        const char* reason;
    };
    const Case cases[] = {
        { "missing", std::nullopt, NModelDataState::kMissing, "is missing" },
        { "truncated", gz.substr(0, gz.size() - 5), NModelDataState::kDamaged, "cut short" },
        { "bit flip", flipped, NModelDataState::kDamaged, "damaged" },
        // Random bytes are no gzip data, never read as the data itself.
        { "not gzip", model.data.data, NModelDataState::kDamaged, "not gzip" },
        // A sound stream that holds less than the object table points at.
        { "too short", std::nullopt, NModelDataState::kDamaged, "the object table needs" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove(m_dir / kUnpackedModelFile);
        fs::remove(m_dir / kCompressedModelFile);
        if (c.compressed)
        {
            writeAll(m_dir / kCompressedModelFile, *c.compressed);
        }
        else if (c.state == NModelDataState::kDamaged)
        {
            writeGzip(m_dir / kCompressedModelFile, model.data.data.substr(0, 1020));
        }
        NModel loaded;
        // The catalog itself still loads; its model data is reported, not used.
        ASSERT_EQ(loaded.LoadModel(model.tables(), folder(), folder(), ""), 1);
        EXPECT_EQ(loaded.DataState(), c.state);
        EXPECT_NE(loaded.DataError().find(c.reason), std::string::npos) << loaded.DataError();
        EXPECT_FALSE(loaded.DataIntact());
        if (std::string(c.name) != "too short") // that one unpacks, but is refused
        {
            EXPECT_FALSE(fs::exists(m_dir / kUnpackedModelFile)); // no partial copy
        }
    }

    writeAll(m_dir / kCompressedModelFile, gz);
    ASSERT_EQ(m_model.LoadModel(model.tables(), folder(), folder(), ""), 1);
    EXPECT_EQ(m_model.DataState(), NModelDataState::kGood);
    EXPECT_NE(m_model.GetMesh(0), nullptr);
    EXPECT_TRUE(m_model.DataIntact());

    // An unpacked copy that reaches every mesh is used when there is nothing to check
    // it against; one that stops short is not.
    fs::remove(m_dir / kCompressedModelFile);
    ASSERT_EQ(m_model.LoadModel(model.tables(), folder(), folder(), ""), 1);
    EXPECT_EQ(m_model.DataState(), NModelDataState::kGood);
    fs::resize_file(m_dir / kUnpackedModelFile, model.data.data.size() - 1);
    ASSERT_EQ(m_model.LoadModel(model.tables(), folder(), folder(), ""), 1);
    EXPECT_EQ(m_model.DataState(), NModelDataState::kMissing);

    EXPECT_EQ(m_model.LoadModel(nullptr, folder(), folder(), ""), 0);
}

TEST_F(ModelLoading, TheUnpackedCopyIsCheckedAgainstTheGzipTrailer)
{
    TinyModel model;
    model.add(u"O. humerus 1", kSystemSkel, kTriangle, { 0, 1, 2 });
    writeGzip(m_dir / kCompressedModelFile, model.data.data);
    const std::string good = model.data.data;
    std::string flipped = good;
    flipped[1010] = static_cast<char>(flipped[1010] ^ 0x01); // inside the mesh, same size
    std::string leadFlipped = good;
    leadFlipped[3] = 'x'; // outside every mesh: still not the data the trailer records
    struct Case
    {
        const char* name;
        std::string existing;
        bool replaced;
    };
    const Case cases[] = {
        { "good", good, false },
        { "truncated", good.substr(0, good.size() - 1), true },
        { "cut to the lead", good.substr(0, 1000), true },
        { "bit flip in a mesh", flipped, true },
        { "bit flip in the lead", leadFlipped, true },
        { "longer", good + "tail", true },
        { "empty", "", true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeAll(m_dir / kUnpackedModelFile, c.existing);
        // An old time stamp shows whether the copy was written again.
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
        fs::last_write_time(m_dir / kUnpackedModelFile, old);
        NModel loaded;
        ASSERT_EQ(loaded.LoadModel(model.tables(), folder(), folder(), ""), 1);
        EXPECT_EQ(loaded.DataState(), NModelDataState::kGood) << loaded.DataError();
        EXPECT_TRUE(readAll(m_dir / kUnpackedModelFile) == good);
        EXPECT_EQ(fs::last_write_time(m_dir / kUnpackedModelFile) != old, c.replaced);
    }
}

TEST_F(ModelLoading, AnUnwritableUnpackFolderIsReportedApart)
{
    TinyModel model;
    model.add(u"O. humerus 1", kSystemSkel, kTriangle, { 0, 1, 2 });
    writeGzip(m_dir / kCompressedModelFile, model.data.data);
    writeAll(m_dir / "file", "");
    // A file where the folder should be defeats every user, also one with all rights.
    ASSERT_EQ(m_model.LoadModel(model.tables(), folder(), folder() + "file/", ""), 1);
    EXPECT_EQ(m_model.DataState(), NModelDataState::kUnwritable);
    EXPECT_FALSE(m_model.DataError().empty());
}

TEST_F(ModelLoading, ResolvedScenesLeaveNoFileOpenAndMeshFailuresAreCounted)
{
    TinyModel model;
    model.add(u"O. good", kSystemSkel, kTriangle, { 0, 1, 2 });
    model.add(u"O. bad index", kSystemSkel, kTriangle, { 0, 1, 7 });
    load(model);
    EXPECT_FALSE(m_model.MeshFileOpen());
    ASSERT_NE(m_model.GetMesh(0), nullptr);
    EXPECT_TRUE(m_model.MeshFileOpen());
    EXPECT_GT(m_model.ScratchBytes(), 0u);
    EXPECT_TRUE(m_model.DataIntact());
    m_model.EndMeshReading();
    EXPECT_FALSE(m_model.MeshFileOpen());
    EXPECT_EQ(m_model.ScratchBytes(), 0u);

    EXPECT_EQ(m_model.GetMesh(1), nullptr);
    EXPECT_EQ(m_model.MeshReadFailures(), 1);
    EXPECT_FALSE(m_model.DataIntact());
    m_model.EndMeshReading();
}

TEST_F(ModelLoading, ExclusionMaskComesFromTheInjectedViewReader)
{
    TinyModel model;
    for (int i = 0; i < 9; ++i)
    {
        model.add(u"O. costa " + std::u16string(1, char16_t(u'1' + i)),
                  kSystemSkel,
                  kTriangle,
                  { 0, 1, 2 });
    }
    std::string askedFor;
    load(model,
         [&](const std::string& path) -> std::optional<NStateArray>
         {
             askedFor = path;
             NStateArray states(8); // a view may store fewer bytes than there are objects
             states.Set(7, 1);
             return states;
         });
    EXPECT_EQ(askedFor, folder() + "f1018.set");
    EXPECT_EQ(m_model.ExclusionMask().Count(), 9);
    EXPECT_EQ(m_model.ExclusionMask().CountNonZero(), 1);
    EXPECT_EQ(m_model.ExclusionMask()[7], 1);

    // An unreadable exclusion view: every object may be shown.
    load(model, [](const std::string&) { return std::optional<NStateArray>(); });
    EXPECT_EQ(m_model.ExclusionMask().CountNonZero(), 0);
}

TEST_F(ModelLoading, CatalogGroupsAndBaseNames)
{
    TinyModel model;
    for (int i = 0; i < 2; ++i)
    {
        model.addPlaceholder(kSystemSkin);
    }
    model.names[0] = u"O. cutis 1"; // deleted: its own group, but still named
    model.add(u"O. ulna 1", kSystemSkel, kTriangle, { 0, 1, 2 });
    model.add(u"O. radius 1", kSystemSkel, kTriangle, { 0, 1, 2 });
    model.add(u"O. ulna 2", kSystemSkel, kTriangle, { 0, 1, 2 });
    model.addPlaceholder(kSystemMusc);
    load(model);

    EXPECT_EQ(
      m_model.ObjectNameList(),
      (std::vector<std::u16string>{ u"", u"", u"O. ulna 1", u"O. radius 1", u"O. ulna 2", u"" }));
    EXPECT_EQ(m_model.GroupList().Items(), (std::vector<int32_t>{ 0, 1, 2, 3, 2, 3 }));
    EXPECT_EQ(m_model.GroupCount(), 4);
    EXPECT_EQ(m_model.GroupBaseName(0), u"cutis");
    EXPECT_EQ(m_model.GroupBaseName(2), u"ulna");
    EXPECT_EQ(m_model.GroupBaseName(3), u"radius");
    EXPECT_EQ(m_model.GroupBaseName(4), u"");
    EXPECT_EQ(m_model.SlotMap().Items(), (std::vector<int32_t>{ 0, 1, 2, 3, 4, 5 }));
    ASSERT_EQ(m_model.SceneMaterials().size(), 16u);
    EXPECT_EQ(m_model.TextureNames().size(), 16u);
    EXPECT_EQ(m_model.ModelDataFileName(), "a21500.000");
}

TEST_F(ModelLoading, ShippedTablesAreReadBackAndBrokenOnesRefused)
{
    TinyModel model;
    model.add(u"O. humerus 1", kSystemSkel, kTriangle, { 0, 1, 2 });
    model.addPlaceholder(kSystemMusc);
    const auto tables = model.tables();
    writeAll(m_dir / kObjectTableFile, EncodeObjectTable(tables->records));
    writeAll(m_dir / kObjectNamesFile, EncodeObjectNames(tables->names));
    writeAll(m_dir / kMaterialTableFile, EncodeMaterialTable(tables->materials));
    auto read = ReadShippedTables(folder());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value()->records, tables->records);
    EXPECT_EQ(read.value()->names, tables->names);
    EXPECT_EQ(read.value()->materials, tables->materials);

    // One name line short of the object table.
    writeAll(m_dir / kObjectNamesFile, EncodeObjectNames({ tables->names[0] }));
    read = ReadShippedTables(folder());
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("has 1 objects, the object table 2"), std::string::npos)
      << read.error();
    fs::remove(m_dir / kMaterialTableFile);
    EXPECT_FALSE(ReadShippedTables(folder()).ok());
}

class Unpacking : public test::TempFolder
{
};

TEST_F(Unpacking, CorruptOrTruncatedStreamsLeaveNoPartialCopy)
{
    std::string data(300000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
    {
        data[i] = static_cast<char>((i * 7919) >> 5);
    }
    writeGzip(m_dir / "full.gz", data);
    const std::string gz = readAll(m_dir / "full.gz");
    writeAll(m_dir / "truncated.gz", gz.substr(0, gz.size() / 2));
    std::string corrupt = gz;
    corrupt[gz.size() / 2] ^= 0x55;
    writeAll(m_dir / "corrupt.gz", corrupt);
    writeAll(m_dir / "raw.gz", data); // no gzip stream: never copied through as it is

    const std::string out = folder() + "out";
    for (const char* bad : { "truncated.gz", "corrupt.gz", "raw.gz", "missing.gz" })
    {
        writeAll(out, "previous copy");
        EXPECT_EQ(NModel::UnpackFile(folder() + bad, out), 0) << bad;
        EXPECT_EQ(readAll(out), "previous copy") << bad;
    }
    EXPECT_EQ(NModel::UnpackFile(folder() + "full.gz", out), 1);
    EXPECT_TRUE(readAll(out) == data);
    // An output folder that cannot be created.
    writeAll(m_dir / "file", "");
    EXPECT_EQ(NModel::UnpackFile(folder() + "full.gz", folder() + "file/out"), 0);
    // Only the two finished files and the inputs remain: no temporary leftovers.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir))
    {
        ++files;
    }
    EXPECT_EQ(files, 6u);
}

TEST_F(Unpacking, AKilledUnpackNeverLeavesATruncatedCopy)
{
    // Large enough that the unpack is still running when the process is killed.
    const std::string data(60'000'000, 'a');
    writeGzip(m_dir / "model.gz", data);
    const std::string out = folder() + "out";
    for (const int delayMicroseconds : { 2000, 20000, 80000 })
    {
        fs::remove(out);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            NModel::UnpackFile(folder() + "model.gz", out);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayMicroseconds));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Either there is no copy, or it is complete.
        if (fs::exists(out))
        {
            EXPECT_EQ(fs::file_size(out), data.size()) << delayMicroseconds;
        }
    }
}

TEST_F(Unpacking, KeepsAtMostOneHundredMillionBytes)
{
    // Written in pieces so the test holds only a small buffer.
    gzFile gz = gzopen((m_dir / "big.gz").string().c_str(), "wb1");
    ASSERT_NE(gz, nullptr);
    const std::string piece(1'000'000, 'z');
    for (int i = 0; i < 101; ++i)
    {
        ASSERT_EQ(gzwrite(gz, piece.data(), static_cast<unsigned>(piece.size())), 1'000'000);
    }
    gzclose(gz);
    EXPECT_EQ(NModel::UnpackFile(folder() + "big.gz", folder() + "out"), 1);
    EXPECT_EQ(fs::file_size(m_dir / "out"), 100'000'000u);
}

TEST_F(Unpacking, InstallCopiesTheShippedModelOnceAndAgainWhenItChanges)
{
    fs::create_directories(m_dir / "program");
    const fs::path shipped = m_dir / "program" / kCompressedModelFile;
    writeGzip(shipped, std::string(2000, 'a'));
    const std::string program = folder() + "program/";
    const std::string user = folder() + "user/data/";
    ASSERT_TRUE(InstallModelData(program, user).ok());
    EXPECT_EQ(readAll(user + kCompressedModelFile), readAll(shipped.string()));

    // The same data again: the installed copy and its unpacked copy stay.
    writeAll(user + kUnpackedModelFile, std::string(2000, 'a'));
    const auto installedTime = fs::last_write_time(user + kCompressedModelFile);
    ASSERT_TRUE(InstallModelData(program, user).ok());
    EXPECT_EQ(fs::last_write_time(user + kCompressedModelFile), installedTime);
    EXPECT_TRUE(fs::exists(user + kUnpackedModelFile));

    // The program ships other data: the installed copy is replaced; the unpacked copy
    // no longer matches its trailer, so the next load unpacks the new data.
    writeGzip(shipped, std::string(2000, 'b'));
    ASSERT_TRUE(InstallModelData(program, user).ok());
    EXPECT_EQ(readAll(user + kCompressedModelFile), readAll(shipped.string()));
    EXPECT_FALSE(
      NModel::UnpackedCopyMatches(user + kUnpackedModelFile, user + kCompressedModelFile));

    // Nothing to install.
    const Status missing = InstallModelData(folder() + "nowhere/", folder() + "other/");
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(fs::exists(m_dir / "other" / kCompressedModelFile));
    // A program folder without model data leaves an installed copy alone.
    EXPECT_TRUE(InstallModelData(folder() + "nowhere/", user).ok());
    EXPECT_TRUE(fs::exists(user + kCompressedModelFile));
}

TEST_F(Unpacking, ADamagedShippedFileNeverReplacesAGoodInstalledCopy)
{
    TinyModel model;
    model.add(u"O. humerus 1", kSystemSkel, kTriangle, { 0, 1, 2 });
    fs::create_directories(m_dir / "program");
    const std::string program = folder() + "program/";
    const std::string user = folder() + "user/";
    writeGzip(m_dir / "program" / kCompressedModelFile, model.data.data);
    ASSERT_TRUE(InstallModelData(program, user).ok());
    NModel first;
    ASSERT_EQ(first.LoadModel(model.tables(), user, user, ""), 1);
    ASSERT_EQ(first.DataState(), NModelDataState::kGood);
    const std::string installed = readAll(user + kCompressedModelFile);
    const std::string unpacked = readAll(user + kUnpackedModelFile);

    // The program folder's file is damaged: cut short, or other bytes in the middle (which
    // leave size and trailer alone, so it looks like the installed one).
    std::string flipped = installed;
    flipped[installed.size() / 2] = static_cast<char>(flipped[installed.size() / 2] ^ 0x20);
    for (const std::string& damaged : { installed.substr(0, installed.size() - 3), flipped })
    {
        writeAll(m_dir / "program" / kCompressedModelFile, damaged);
        const bool lookalike = damaged.size() == installed.size();
        EXPECT_EQ(InstallModelData(program, user).ok(), lookalike);
        EXPECT_TRUE(readAll(user + kCompressedModelFile) == installed);
        EXPECT_TRUE(readAll(user + kUnpackedModelFile) == unpacked);
        NModel again;
        ASSERT_EQ(again.LoadModel(model.tables(), user, user, ""), 1);
        EXPECT_EQ(again.DataState(), NModelDataState::kGood) << again.DataError();
        EXPECT_NE(again.GetMesh(0), nullptr);
    }
}

} // namespace
} // namespace corvane
