#include "model/NCatalogSummary.h"

#include <gtest/gtest.h>

#include "ModelFixture.h"

namespace corvane
{
namespace
{

namespace fs = std::filesystem;
using test::Bytes;

class CatalogSummary : public test::TempFolder
{
  protected:
    // Object 0: a SKIN placeholder; 1 and 2: one triangle each ("O. ulna 1"/"2");
    // 3: a ligament sharing the blocks of object 2; 4: a deleted MUSC record.
    void SetUp() override
    {
        TempFolder::SetUp();
        Bytes data;
        std::vector<NObjectRecord> records(5);
        records[0].contentId = kSystemSkin;
        records[0].flags = kObjectDeleted;
        for (int i = 1; i <= 2; ++i)
        {
            NObjectRecord& r = records[static_cast<size_t>(i)];
            r.contentId = kSystemSkel;
            r.flags = kObjectPaired;
            r.vertexOffset = static_cast<uint32_t>(data.data.size());
            for (int k = 0; k < 9; ++k)
            {
                data.f32(static_cast<float>(k % 2));
            }
            r.vertexBytes = 36;
            r.indexOffset = r.texOffset = static_cast<uint32_t>(data.data.size());
            data.u16(0);
            data.u16(1);
            data.u16(2);
            r.indexBytes = 6;
        }
        records[3] = records[2];
        records[3].contentId = kSystemLiga;
        records[4].contentId = kSystemMusc;
        records[4].flags = kObjectDeleted;
        m_data = data.data;
        m_model.BuildCatalog(test::tablesOf(
          records, { u"O. cutis", u"O. ulna 1", u"O. ulna 2", u"L. tab\there", u"" }));
    }
    std::string m_data;
    NModel m_model;
};

TEST_F(CatalogSummary, CountsWhatTheModelDataHolds)
{
    test::writeGzip(m_dir / "model.gz", m_data);
    const auto summary = SummarizeCatalog(m_model, folder() + "model.gz");
    ASSERT_TRUE(summary.ok()) << summary.error();
    const NCatalogSummary& s = summary.value();
    EXPECT_EQ(s.objectCount, 5);
    EXPECT_EQ(s.meshSlotCount, 4);
    EXPECT_EQ(s.objectsWithGeometry, 3);
    EXPECT_EQ(s.groupCount, 3); // cutis, ulna, the ligament (the deleted record joins it)
    EXPECT_EQ(s.vertices, 9u);
    EXPECT_EQ(s.triangles, 3u);
    EXPECT_EQ(s.unpackedBytes, m_data.size());
    EXPECT_EQ(s.compressedBytes, fs::file_size(m_dir / "model.gz"));
    const std::vector<std::pair<std::string, int32_t>> systems{
        { "SKIN", 1 }, { "SKEL", 2 }, { "MUSC", 1 }, { "LIGA", 1 }
    };
    EXPECT_EQ(s.systems, systems);
    // The deleted muscle placeholder and the skin record have no geometry.
    const std::vector<std::pair<std::string, int32_t>> withGeometry{ { "SKEL", 2 }, { "LIGA", 1 } };
    EXPECT_EQ(s.systemsWithGeometry, withGeometry);
}

TEST_F(CatalogSummary, MissingDamagedOrTooShortModelDataIsReported)
{
    test::writeGzip(m_dir / "model.gz", m_data);
    const std::string gz = test::readAll(m_dir / "model.gz");
    test::writeGzip(m_dir / "short.gz", m_data.substr(0, m_data.size() - 1));
    test::writeAll(m_dir / "cut.gz", gz.substr(0, gz.size() / 2));
    // Bytes that are no gzip stream are never taken as the data itself.
    test::writeAll(m_dir / "raw.gz", m_data);
    struct Case
    {
        const char* file;
        const char* reason;
    };
    for (const Case c : { Case{ "absent.gz", "cannot open" },
                          Case{ "cut.gz", "cut short" },
                          Case{ "raw.gz", "damaged" },
                          Case{ "short.gz", "holds 83 bytes, the object table needs 84" } })
    {
        const auto summary = SummarizeCatalog(m_model, folder() + c.file);
        ASSERT_FALSE(summary.ok()) << c.file;
        EXPECT_NE(summary.error().find(c.reason), std::string::npos) << summary.error();
    }
}

TEST_F(CatalogSummary, ObjectTableKeepsOneLinePerObject)
{
    const std::string tsv = ObjectTableToTsv(m_model);
    const std::string expected =
      "index\tobject_name\twiki_en\tanatomical_name\toriginal_name\tsystem\tflags\tgroup\t"
      "vertices\ttriangles\n"
      "0\tO. cutis\twiki\tlatin\toriginal\tSKIN\t0x08\t0\t0\t0\n"
      "1\tO. ulna 1\twiki\tlatin\toriginal\tSKEL\t0x20\t1\t3\t1\n"
      "2\tO. ulna 2\twiki\tlatin\toriginal\tSKEL\t0x20\t1\t3\t1\n"
      "3\tL. tab here\twiki\tlatin\toriginal\tLIGA\t0x20\t2\t3\t1\n"
      "4\t\twiki\tlatin\toriginal\tMUSC\t0x08\t2\t0\t0\n";
    EXPECT_EQ(tsv, expected);
}

TEST_F(CatalogSummary, UnpackingInMemoryRefusesDamagedStreams)
{
    test::writeGzip(m_dir / "model.gz", std::string(5000, 'q'));
    const auto whole = UnpackToMemory(folder() + "model.gz");
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole.value(), std::string(5000, 'q'));
    const std::string gz = test::readAll(m_dir / "model.gz");
    test::writeAll(m_dir / "cut.gz", gz.substr(0, gz.size() - 6));
    EXPECT_FALSE(UnpackToMemory(folder() + "cut.gz").ok());
    EXPECT_FALSE(UnpackToMemory(folder() + "absent.gz").ok());
}

} // namespace
} // namespace corvane
