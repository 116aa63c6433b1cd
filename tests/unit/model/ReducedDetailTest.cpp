// The coarser meshes drawn while the camera moves: the file the data-set builder made
// from the real model, and how damaged or foreign files fall back to full detail.

#include "model/NModel.h"
#include "model/ReducedDetail.h"

#include "ShippedModel.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace corvane
{
namespace
{

namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string gzip(const std::string& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

NReducedDetailData oneTriangle(int32_t object, GzipTrailer model)
{
    NReducedDetailData data;
    data.modelData = model;
    data.meshes.push_back({ object, { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } }, { { 0, 1, 2 } } });
    return data;
}

TEST(ReducedDetailFile, ReadsBackWhatItWroteAndRefusesBytesThatDoNotFit)
{
    const GzipTrailer model{ 0x12345678u, 4242u };
    const std::string good = EncodeReducedDetail(oneTriangle(7, model));
    auto decoded = DecodeReducedDetail(good, 10);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value().modelData, model);
    ASSERT_EQ(decoded.value().meshes.size(), 1u);
    EXPECT_EQ(decoded.value().meshes[0].object, 7);
    EXPECT_EQ(decoded.value().meshes[0].positions[1], (NVec3{ 1, 0, 0 }));
    EXPECT_EQ(decoded.value().meshes[0].triangles[0], (NTri{ 0, 1, 2 }));

    NReducedDetailData badIndex = oneTriangle(7, model);
    badIndex.meshes[0].triangles[0][2] = 3;
    NReducedDetailData twice = oneTriangle(7, model);
    twice.meshes.push_back(twice.meshes[0]);
    const struct
    {
        const char* what;
        std::string bytes;
        int32_t objects;
    } cases[] = {
        { "empty", "", 10 },
        { "other magic", "CVLOD999" + good.substr(8), 10 },
        { "cut in the header", good.substr(0, 14), 10 },
        { "cut in the triangles", good.substr(0, good.size() - 1), 10 },
        { "bytes after the end", good + "x", 10 },
        { "object outside the table", good, 7 },
        { "index outside the mesh", EncodeReducedDetail(badIndex), 10 },
        { "an object twice", EncodeReducedDetail(twice), 10 },
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(DecodeReducedDetail(c.bytes, c.objects).ok()) << c.what;
    }
}

TEST(ReducedDetailFile, ADamagedMissingOrForeignFileMeansFullDetail)
{
    const fs::path folder =
      fs::temp_directory_path() / ("corvane-reduced-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const GzipTrailer model{ 1u, 2u };
    const std::string good = gzip(EncodeReducedDetail(oneTriangle(3, model)));
    const struct
    {
        const char* what;
        std::string file; // empty: no file at all
        GzipTrailer expected;
        bool loads;
    } cases[] = {
        { "sound", good, model, true },
        { "missing", "", model, false },
        { "not gzip", "plain bytes", model, false },
        { "cut short", good.substr(0, good.size() - 12), model, false },
        { "made from other model data", good, GzipTrailer{ 9u, 9u }, false },
        { "sound gzip of garbage", gzip("CVLOD001 and then nonsense"), model, false },
    };
    for (const auto& c : cases)
    {
        const std::string path = (folder / "a.lod").string();
        fs::remove(path);
        if (!c.file.empty())
        {
            writeFile(path, c.file);
        }
        NReducedDetail reduced;
        reduced.SetSource(path, c.expected, 5);
        EXPECT_EQ(reduced.Load(), c.loads) << c.what;
        EXPECT_EQ(reduced.MeshOf(3) != nullptr, c.loads) << c.what;
        EXPECT_EQ(reduced.Problem().empty(), c.loads) << c.what;
    }
    fs::remove_all(folder);
}

// The shipped file, made by the builder from the real meshes.
class ShippedReducedDetail : public testing::ShippedModelTest
{
  protected:
    static void SetUpTestSuite()
    {
        ShippedModelTest::SetUpTestSuite();
        if (s_model != nullptr)
        {
            const std::string program = ProgramFolder();
            s_model->SetReducedDetailSource(program + kReducedModelFile,
                                            program + kCompressedModelFile);
        }
    }
};

TEST_F(ShippedReducedDetail, EveryCoarserMeshHasFewerTrianglesAndKeepsItsBox)
{
    NModel& model = *s_model;
    // A mesh read before the coarser ones arrive gets its copy when they do, and one
    // read afterwards at once.
    NMesh* early = model.GetMesh(5);
    ASSERT_NE(early, nullptr);
    ASSERT_TRUE(model.UseReducedDetail()) << model.ReducedDetail().Problem();
    size_t full = 0;
    size_t reduced = 0;
    int coarser = 0;
    int withGeometry = 0;
    for (int32_t i = 5; i < model.MeshSlotCount(); ++i)
    {
        const NObjectRecord& record = *model.ObjectRecord(i);
        if (record.vertexBytes == 0 || (record.contentId & kSystemSkin) != 0)
        {
            continue; // a structure kept without geometry, or the skin the program never draws
        }
        ++withGeometry;
        NMesh* mesh = model.GetMesh(i);
        ASSERT_NE(mesh, nullptr) << i;
        EXPECT_EQ(mesh->reduced, model.ReducedDetail().MeshOf(i)) << i;
        full += mesh->TriangleCount();
        if (mesh->reduced == nullptr)
        {
            reduced += mesh->TriangleCount();
            continue;
        }
        ++coarser;
        reduced += mesh->reduced->TriangleCount();
        EXPECT_LT(mesh->reduced->TriangleCount(), mesh->TriangleCount()) << i;
        const NBox a = *mesh->BoundingBox();
        const NBox b = *mesh->reduced->BoundingBox();
        for (int k = 0; k < 6; ++k)
        {
            // The builder's box tolerance.
            EXPECT_NEAR(a[k], b[k], 2.0f) << i << " " << k;
        }
    }
    model.EndMeshReading();
    EXPECT_GT(coarser, withGeometry / 2);
    // Drawing while moving must cost well under half of full detail.
    EXPECT_LT(reduced * 2, full);
}

} // namespace
} // namespace corvane
