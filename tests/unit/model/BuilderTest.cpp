// Runs the data-set builder on a tiny set of meshes made here, and reads what it
// wrote back through the catalog.

#include "model/NModel.h"
#include "views/ViewFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "ModelFixture.h"

#ifdef CORVANE_MODEL_BUILDER

namespace corvane
{
namespace
{

namespace fs = std::filesystem;
using test::readAll;
using test::writeAll;

// A binary glTF file with one triangle primitive: float positions and 16-bit indices.
std::string glb(const std::vector<std::array<float, 3>>& positions,
                const std::vector<uint16_t>& indices)
{
    // The buffer holds all positions, then the 16-bit indices at indexOffset, padded to a multiple
    // of 4 as GLB chunks require.
    std::string bin;
    for (const auto& p : positions)
    {
        // Each vertex is 12 bytes: three floats in host byte order, which glTF reads as
        // little-endian.
        bin.append(reinterpret_cast<const char*>(p.data()), 12);
    }
    const size_t indexOffset = bin.size();
    for (const uint16_t i : indices)
    {
        bin.append(reinterpret_cast<const char*>(&i), 2);
    }
    while (bin.size() % 4)
    {
        bin.push_back('\0');
    }
    // One node, mesh and primitive. View 0 covers the positions and view 1 the indices.
    // componentType 5126 is float and 5123 is unsigned short. The accessor bounds are a fixed
    // ±1000, so the box checks below depend on the builder measuring the vertices itself.
    std::ostringstream json;
    json << R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
         << R"("nodes":[{"mesh":0}],"meshes":[{"primitives":[{"attributes":{"POSITION":0},)"
         << R"("indices":1}]}],"buffers":[{"byteLength":)" << bin.size() << "}],"
         << R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":)" << indexOffset
         << R"(},{"buffer":0,"byteOffset":)" << indexOffset << R"(,"byteLength":)"
         << indices.size() * 2 << "}],"
         << R"("accessors":[{"bufferView":0,"componentType":5126,"count":)" << positions.size()
         << R"(,"type":"VEC3","min":[-1000,-1000,-1000],"max":[1000,1000,1000]},)"
         << R"({"bufferView":1,"componentType":5123,"count":)" << indices.size()
         << R"(,"type":"SCALAR"}]})";
    std::string text = json.str();
    // The JSON chunk is padded with blanks, while the binary chunk above is padded with zero
    // bytes.
    while (text.size() % 4)
    {
        text.push_back(' ');
    }
    std::string file;
    const auto u32 = [&file](uint32_t v) { file.append(reinterpret_cast<const char*>(&v), 4); };
    u32(0x46546C67); // "glTF"
    u32(2);
    // Total length: 12-byte header, then 8 bytes of chunk header before the JSON and 8 more before
    // the binary chunk.
    u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    u32(static_cast<uint32_t>(text.size()));
    u32(0x4E4F534A); // "JSON"
    file += text;
    u32(static_cast<uint32_t>(bin.size()));
    u32(0x004E4942); // "BIN\0"
    file += bin;
    return file;
}

// A flat n x n grid of vertices 1 mm apart, two triangles per cell.
void grid(int n, std::vector<std::array<float, 3>>& positions, std::vector<uint16_t>& indices)
{
    // Vertex index is y*n + x, so n must keep n*n within 16 bits. grid(20) gives 400 vertices and
    // 19*19*2 = 722 triangles.
    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            positions.push_back({ float(x), float(y), 0.0f });
        }
    }
    for (int y = 0; y + 1 < n; ++y)
    {
        for (int x = 0; x + 1 < n; ++x)
        {
            const auto v = [n](int cx, int cy) { return static_cast<uint16_t>(cy * n + cx); };
            indices.insert(indices.end(), { v(x, y), v(x + 1, y), v(x + 1, y + 1) });
            indices.insert(indices.end(), { v(x, y), v(x + 1, y + 1), v(x, y + 1) });
        }
    }
}

// Eight tab-separated columns. The builder requires this exact first line, as the "no header" case
// shows.
const char* kHeader =
  "file\tobject_name\twiki_en\tanatomical_name\toriginal_name\tsystem\tmaterial\tpaired\n";

class Builder : public test::TempFolder
{
  protected:
    // tri.glb has 3 vertices and grid.glb has 400. The grid row leaves anatomical_name empty, and
    // the comment line must be skipped.
    void SetUp() override
    {
        TempFolder::SetUp();
        fs::create_directories(m_dir / "meshes");
        writeAll(m_dir / "meshes" / "tri.glb",
                 glb({ { 0, 0, 0 }, { 10, 0, 0 }, { 0, 20, -5 } }, { 0, 1, 2 }));
        grid(20, m_gridPositions, m_gridIndices);
        writeAll(m_dir / "meshes" / "grid.glb", glb(m_gridPositions, m_gridIndices));
        writeStructures(std::string(kHeader) + "# a comment\n" +
                        "tri.glb\tO. os 1\tBone\tOs\tLeft bone\tSKEL\t1\t1\n" +
                        "grid.glb\tM. planum\tPlane\t\tPlane\tMUSC\t13\t0\n");
    }
    void writeStructures(const std::string& text)
    {
        writeAll(m_dir / "structures.tsv", text);
    }
    // Runs the builder into folder out; returns its exit status and keeps its output.
    int build(const std::string& out, const std::string& extra = "")
    {
        // Paths are single-quoted for the shell. `extra` is appended as is, so callers quote their
        // own arguments. stdout and stderr both go to the log file read back below.
        const std::string command = std::string("'") + CORVANE_MODEL_BUILDER + "' --source '" +
                                    folder() + "meshes'" + " --structures '" + folder() +
                                    "structures.tsv' --materials '" + CORVANE_SOURCE_DIR +
                                    "/data/materials.tsv' --output '" + folder() + out + "' " +
                                    extra + " > '" + folder() + "log' 2>&1";
        const int status = std::system(command.c_str());
        m_log = readAll(m_dir / "log");
        // std::system returns a wait status here; a builder ended by a signal reports -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::array<float, 3>> m_gridPositions;
    std::vector<uint16_t> m_gridIndices;
    std::string m_log;
};

TEST_F(Builder, LaysOutTablesAndModelDataInObjectOrder)
{
    ASSERT_EQ(build("out"), 0) << m_log;
    const std::string out = folder() + "out/";
    auto read = ReadShippedTables(out);
    ASSERT_TRUE(read.ok()) << read.error();
    const NShippedTables& tables = *read.value();
    // The table always has 2511 records, however few meshes are given.
    ASSERT_EQ(tables.records.size(), 2511u);

    // Indices 0 to 4 are deleted skin placeholders, so source rows begin at index 5.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(tables.records[i].contentId, kSystemSkin);
        EXPECT_EQ(tables.records[i].flags, kObjectDeleted);
        EXPECT_EQ(tables.records[i].vertexBytes, 0u);
    }
    const NObjectRecord& tri = tables.records[5];
    EXPECT_EQ(tri.vertexOffset, 0u);
    // 3 vertices of 12 bytes each give 36 bytes; with at most 256 vertices, indices take one byte
    // each, so 3 bytes.
    EXPECT_EQ(tri.vertexBytes, 36u);
    EXPECT_EQ(tri.indexOffset, 36u); // right after the vertex block
    EXPECT_EQ(tri.indexBytes, 3u);   // 8-bit indices
    EXPECT_EQ(tri.texOffset, 36u);
    EXPECT_EQ(tri.texBytes, 0u);
    EXPECT_EQ(tri.flags, kObjectByteIndices | kObjectPaired);
    EXPECT_EQ(tri.contentId, kSystemSkel);
    EXPECT_EQ(tri.matId, 1);
    EXPECT_EQ(tri.boxMin, (std::array<float, 3>{ 0, 0, -5 }));
    EXPECT_EQ(tri.boxMax, (std::array<float, 3>{ 10, 20, 0 }));

    const NObjectRecord& plane = tables.records[6];
    // Blocks are packed with no alignment: 36 + 3 = 39.
    EXPECT_EQ(plane.vertexOffset, 39u); // the next object starts where the last ended
    EXPECT_EQ(plane.vertexBytes, 400u * 12);
    EXPECT_EQ(plane.indexOffset, 39u + 400 * 12);
    // 722 triangles * 3 indices * 2 bytes = 4332.
    EXPECT_EQ(plane.indexBytes, m_gridIndices.size() * 2); // 16-bit above 256 vertices
    EXPECT_EQ(plane.flags, 0);
    EXPECT_EQ(plane.contentId, kSystemMusc);
    for (size_t i = 7; i < tables.records.size(); ++i)
    {
        ASSERT_EQ(tables.records[i].flags, kObjectDeleted) << i;
        ASSERT_EQ(tables.records[i].vertexBytes + tables.records[i].indexBytes, 0u) << i;
    }
    EXPECT_EQ(tables.names[5], (NObjectNames{ u"O. os 1", u"Bone", u"Os", u"Left bone" }));
    EXPECT_EQ(tables.names[6][kNameAnatomical], u"");
    ASSERT_EQ(tables.materials.size(), 16u);
    EXPECT_EQ(tables.materials[2].name, "bigbone1");
    EXPECT_EQ(tables.materials[2].textureName, "bigboneA.jpg");

    // The compressed model data unpacks to exactly the blocks above.
    EXPECT_EQ(NModel::UnpackFile(out + kCompressedModelFile, folder() + "unpacked"), 1);
    // The unpacked size is 39 + 4800 + 4332 = 9171 bytes, ending exactly at the plane's index
    // block.
    EXPECT_EQ(fs::file_size(m_dir / "unpacked"), plane.indexOffset + plane.indexBytes);

    // The exclusion view is a current view file marking every object without geometry.
    NViewState exclusion;
    auto version = LoadView(exclusion, out + kExclusionViewFile);
    ASSERT_TRUE(version.ok());
    EXPECT_EQ(version.value(), kViewVersionChunked);
    EXPECT_EQ(exclusion.states.Count(), 2511);
    // Of the 2511 entries, only the two objects with geometry (5 and 6) are zero.
    EXPECT_EQ(exclusion.states.CountNonZero(), 2509);
    EXPECT_EQ(exclusion.states[5], 0);
    EXPECT_EQ(exclusion.states[6], 0);

    // And the catalog reads the meshes back as they were in the source files.
    NModel model;
    // The loader turns a view path into its states, or nullopt when the view cannot be read.
    // LoadModel returns the record count.
    ASSERT_EQ(model.LoadModel(read.value(),
                              out,
                              folder(),
                              out + kExclusionViewFile,
                              [](const std::string& path) -> std::optional<NStateArray>
                              {
                                  NViewState view;
                                  if (!LoadView(view, path).ok())
                                  {
                                      return std::nullopt;
                                  }
                                  return view.states;
                              }),
              2511);
    // Seven slots run up to the highest index with geometry, 6.
    EXPECT_EQ(model.MeshSlotCount(), 7);
    EXPECT_EQ(model.ExclusionMask().CountNonZero(), 2509);
    const NMesh* mesh = model.GetMesh(5);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->positions, (NVecList{ { 0, 0, 0 }, { 10, 0, 0 }, { 0, 20, -5 } }));
    EXPECT_EQ(mesh->triangles, (NTriList{ { 0, 1, 2 } }));
    const NMesh* planeMesh = model.GetMesh(6);
    ASSERT_NE(planeMesh, nullptr);
    EXPECT_EQ(planeMesh->TriangleCount(), m_gridIndices.size() / 3);
    EXPECT_EQ(planeMesh->positions[399], (NVec3{ 19, 19, 0 }));
    EXPECT_EQ(model.GroupBaseName(model.GroupList().Item(5)), u"os");
}

// Two builds into separate folders must match byte for byte in every output file.
TEST_F(Builder, SameInputGivesTheSameBytes)
{
    ASSERT_EQ(build("a"), 0) << m_log;
    ASSERT_EQ(build("b"), 0) << m_log;
    for (const char* file : { kObjectTableFile,
                              kObjectNamesFile,
                              kMaterialTableFile,
                              kCompressedModelFile,
                              kExclusionViewFile })
    {
        EXPECT_TRUE(readAll(m_dir / "a" / file) == readAll(m_dir / "b" / file)) << file;
    }
}

TEST_F(Builder, AFailedWriteLeavesNoNewObjectTable)
{
    // The build takes the object table as the mark of a finished data set: when the
    // model data cannot be written, the table must not appear either.
    fs::create_directories(m_dir / "out" / kCompressedModelFile / "in the way");
    // A directory where the model file should go makes the write fail. Neither the object table
    // nor the names file may be left behind.
    EXPECT_EQ(build("out"), 1) << m_log;
    EXPECT_FALSE(fs::exists(m_dir / "out" / kObjectTableFile));
    EXPECT_FALSE(fs::exists(m_dir / "out" / kObjectNamesFile));

    fs::remove_all(m_dir / "out" / kCompressedModelFile);
    // The same folder builds once the obstacle is gone, so the failure left nothing that blocks a
    // retry.
    ASSERT_EQ(build("out"), 0) << m_log;
    EXPECT_TRUE(ReadShippedTables(folder() + "out/").ok());
}

TEST_F(Builder, RefusesModelDataLargerThanTheProgramUnpacks)
{
    // The fixture's model data: 3 vertices and 1 triangle, then 400 vertices and 722
    // triangles with 16-bit indices.
    const size_t bytes = 36 + 3 + 400 * 12 + m_gridIndices.size() * 2;
    // bytes is 36 + 3 + 4800 + 4332 = 9171. One byte under the limit is refused, while exactly
    // 9171 passes, so the limit is inclusive.
    EXPECT_EQ(build("small", "--max-model-bytes " + std::to_string(bytes - 1)), 1) << m_log;
    EXPECT_NE(m_log.find("the model data holds " + std::to_string(bytes) + " bytes, more than"),
              std::string::npos)
      << m_log;
    EXPECT_FALSE(fs::exists(m_dir / "small" / kObjectTableFile));
    EXPECT_EQ(build("fits", "--max-model-bytes " + std::to_string(bytes)), 0) << m_log;
}

TEST_F(Builder, SimplifiesMeshesAboveTheVertexLimitAndReportsIt)
{
    // 300 is below the grid's 400 vertices, forcing simplification of that mesh only.
    ASSERT_EQ(build("out", "--max-vertices 300"), 0) << m_log;
    auto read = ReadShippedTables(folder() + "out/");
    ASSERT_TRUE(read.ok()) << read.error();
    const NObjectRecord& plane = read.value()->records[6];
    EXPECT_LE(plane.VertexCount(), 300u);
    EXPECT_GT(plane.TriangleCount(), 0u);
    // The outline of the plane stays where it was.
    EXPECT_EQ(plane.boxMin, (std::array<float, 3>{ 0, 0, 0 }));
    EXPECT_EQ(plane.boxMax, (std::array<float, 3>{ 19, 19, 0 }));
    // The log reports the original count and that the mesh was simplified, with its error.
    EXPECT_NE(m_log.find("grid.glb: 400 -> "), std::string::npos) << m_log;
    EXPECT_NE(m_log.find("(simplified), error "), std::string::npos) << m_log;
}

TEST_F(Builder, RefusesTablesThatWouldDropOrMisplaceAStructure)
{
    struct Case
    {
        const char* name;
        std::string table;
        const char* message;
    };
    const std::string tri = "tri.glb\tO. os 1\tBone\tOs\tLeft bone\tSKEL\t1\t1\n";
    const std::string grid = "grid.glb\tM. planum\tPlane\t\tPlane\tMUSC\t13\t0\n";
    const std::vector<Case> cases = {
        { "unlisted mesh", kHeader + tri, "no row for 1 source mesh(es), the first is grid.glb" },
        { "missing mesh",
          kHeader + tri + grid + "gone.glb\tO. x\tX\t\tX\tSKEL\t1\t0\n",
          "structures.tsv:4: " },
        { "unknown system",
          kHeader + tri + "grid.glb\tM. planum\tPlane\t\tPlane\tmusc\t13\t0\n",
          "structures.tsv:3: unknown system code \"musc\"" },
        { "bad material",
          kHeader + tri + "grid.glb\tM. planum\tPlane\t\tPlane\tMUSC\t16\t0\n",
          "structures.tsv:3: the material must be a number 0..15, got \"16\"" },
        { "short row",
          kHeader + tri + "grid.glb\tM. planum\tMUSC\t13\t0\n",
          "structures.tsv:3: expected 8 tab-separated columns, got 5" },
        { "duplicate", kHeader + tri + grid + tri, "structures.tsv:4: the file tri.glb has a row" },
        { "no header", tri + grid, "the first line must be the header" },
    };
    for (const Case& c : cases)
    {
        writeStructures(c.table);
        EXPECT_EQ(build("out"), 1) << c.name;
        EXPECT_NE(m_log.find(c.message), std::string::npos) << c.name << ": " << m_log;
        // Each refusal must leave no object table.
        EXPECT_FALSE(fs::exists(m_dir / "out" / kObjectTableFile)) << c.name;
    }

    writeStructures(std::string(kHeader) + tri + grid);
    // A file that names itself glTF but is not valid must still stop the build.
    writeAll(m_dir / "meshes" / "grid.glb", "glTF but not really");
    EXPECT_EQ(build("out"), 1);
    EXPECT_NE(m_log.find("grid.glb: cannot read glTF"), std::string::npos) << m_log;
}

TEST_F(Builder, TheMeshTableJoinsPiecesLeavesCopiesOutAndKeepsStructuresWithoutGeometry)
{
    // Two pieces of one vessel: the first triangle, and a second one sharing no vertex;
    // a stray pair of triangles far off the second piece's own mesh; a copy left out.
    writeAll(m_dir / "meshes" / "piece.glb",
             glb({ { 0, 30, 0 }, { 10, 30, 0 }, { 0, 50, 0 } }, { 0, 1, 2 }));
    writeAll(m_dir / "meshes" / "copy.glb",
             glb({ { 0, 0, 0 }, { 10, 0, 0 }, { 0, 20, -5 } }, { 0, 1, 2 }));
    std::vector<std::array<float, 3>> positions = m_gridPositions;
    std::vector<uint16_t> indices = m_gridIndices;
    const auto base = static_cast<uint16_t>(positions.size());
    for (const std::array<float, 3>& p : { std::array<float, 3>{ -500, 0, 0 },
                                           std::array<float, 3>{ -499, 0, 0 },
                                           std::array<float, 3>{ -500, 1, 0 } })
    {
        positions.push_back(p);
    }
    indices.insert(indices.end(),
                   { base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2) });
    writeAll(m_dir / "meshes" / "grid.glb", glb(positions, indices));
    // Records follow the row order of structures.tsv: vessel at 5, ligament at 6, plane at 7.
    writeStructures(std::string(kHeader) + "tri.glb\tA. vas\tVessel\tVas\tVessel\tARTE\t5\t0\n" +
                    "old.glb\tL. ligamentum\tLigament\tLigamentum\tLigament\tLIGA\t9\t0\n" +
                    "grid.glb\tM. planum\tPlane\t\tPlane\tMUSC\t13\t0\n");
    // A row with a structure but no meshes keeps the structure without geometry. A row with no
    // structure lists meshes left out. Both kinds need a note.
    writeAll(m_dir / "meshes.tsv",
             "# a comment\nstructure\tmeshes\tnote\n"
             "tri.glb\ttri.glb piece.glb\t\n"
             "old.glb\t\tthis set has no mesh of it\n"
             "\tcopy.glb\ta copy of tri.glb\n");
    ASSERT_EQ(build("out", "--meshes '" + folder() + "meshes.tsv'"), 0) << m_log;
    EXPECT_NE(m_log.find("grid.glb: 1 stray triangle(s) removed"), std::string::npos) << m_log;
    auto read = ReadShippedTables(folder() + "out/");
    ASSERT_TRUE(read.ok()) << read.error();
    const NShippedTables& tables = *read.value();

    const NObjectRecord& vessel = tables.records[5];
    // tri.glb and piece.glb are joined: 3 + 3 vertices, 1 + 1 triangles, and a box that spans
    // both.
    EXPECT_EQ(vessel.VertexCount(), 6u);
    EXPECT_EQ(vessel.TriangleCount(), 2u);
    EXPECT_EQ(vessel.boxMin, (std::array<float, 3>{ 0, 0, -5 }));
    EXPECT_EQ(vessel.boxMax, (std::array<float, 3>{ 10, 50, 0 }));

    // Without geometry, the structure keeps its index and names.
    const NObjectRecord& ligament = tables.records[6];
    EXPECT_EQ(ligament.vertexBytes, 0u);
    EXPECT_TRUE(ligament.IsDeleted());
    EXPECT_EQ(tables.names[6][kNameObject], u"L. ligamentum");

    const NObjectRecord& plane = tables.records[7];
    // The stray triangle at x -500 is removed. Its 3 vertices go with it, leaving 400, and the box
    // starts at x 0 or above.
    EXPECT_EQ(plane.VertexCount(), 400u);
    EXPECT_EQ(plane.TriangleCount(), m_gridIndices.size() / 3);
    EXPECT_GE(plane.boxMin[0], 0.0f);
}

TEST_F(Builder, RefusesAMeshTableThatWouldDropOrDoubleAMesh)
{
    struct Case
    {
        const char* name;
        std::string table;
        const char* message;
    };
    const std::string header = "structure\tmeshes\tnote\n";
    // Each table breaks one rule. A mesh may make only one structure and be named only once.
    // Left-out meshes need a note, names must be plain .glb file names without a path, and rows
    // need three columns after the header line.
    const std::vector<Case> cases = {
        { "a mesh used twice",
          header + "tri.glb\ttri.glb grid.glb\t\n",
          "the mesh grid.glb makes another structure too" },
        { "named twice",
          header + "tri.glb\ttri.glb\t\n\ttri.glb\tcopy\n",
          "meshes.tsv:3: the mesh tri.glb is named twice" },
        { "left out without a reason",
          header + "\tgrid.glb\t\n",
          "meshes.tsv:2: a structure without meshes or a mesh left out needs a note" },
        { "a path", header + "tri.glb\t../tri.glb\t\n", "a mesh must be a plain .glb file name" },
        { "no header", "tri.glb\ttri.glb\t\n", "the first line must be the header" },
        { "two columns", header + "tri.glb\ttri.glb\n", "expected 3 tab-separated columns" },
    };
    for (const Case& c : cases)
    {
        writeAll(m_dir / "meshes.tsv", c.table);
        EXPECT_EQ(build("out", "--meshes '" + folder() + "meshes.tsv'"), 1) << c.name;
        EXPECT_NE(m_log.find(c.message), std::string::npos) << c.name << ": " << m_log;
        // Each refusal must leave no object table.
        EXPECT_FALSE(fs::exists(m_dir / "out" / kObjectTableFile)) << c.name;
    }
}

} // namespace
} // namespace corvane

#endif
