#include "model/NMesh.h"
#include "model/NModel.h"
#include "model/NSystemTable.h"
#include "views/CatalogStartup.h"
#include "views/NDocument.h"
#include "views/NScene.h"
#include "views/StartupLoad.h"
#include "views/ViewFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace corvane
{
namespace
{

namespace fs = std::filesystem;

// A three-object catalog on disk: object 0 and 1 each a triangle, object 2 a
// placeholder without geometry. The exclusion view marks object 1.
class SceneCatalog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // CTest runs each test in its own process, in parallel: one folder per test.
        m_dir = fs::temp_directory_path() /
                ("corvane-views-scene-catalog-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);

        std::string data(1000, '\0'); // a lead, so the unpacked copy is never "too small"
        auto tables = std::make_shared<NShippedTables>();
        for (int i = 0; i < 2; ++i)
        {
            NObjectRecord r;
            r.contentId = kSystemSkel;
            r.vertexOffset = static_cast<uint32_t>(data.size());
            const float corners[9] = { float(i), 0, 0, float(i) + 1, 0, 0, float(i), 2, 0 };
            data.append(reinterpret_cast<const char*>(corners), sizeof corners);
            r.vertexBytes = sizeof corners;
            r.indexOffset = static_cast<uint32_t>(data.size());
            const uint16_t indices[3] = { 0, 1, 2 };
            data.append(reinterpret_cast<const char*>(indices), sizeof indices);
            r.indexBytes = sizeof indices;
            r.texOffset = r.indexOffset;
            tables->records.push_back(r);
            tables->names.push_back({ i == 0 ? u"O. femur" : u"O. tibia", u"", u"", u"" });
        }
        NObjectRecord placeholder;
        placeholder.contentId = kSystemSkel;
        placeholder.flags = kObjectDeleted;
        tables->records.push_back(placeholder);
        tables->names.push_back({ u"", u"", u"", u"" });
        tables->materials.resize(16);
        m_tables = tables;

        gzFile out = gzopen((m_dir / "a215000.000").string().c_str(), "wb");
        ASSERT_NE(out, nullptr);
        gzwrite(out, data.data(), static_cast<unsigned>(data.size()));
        gzclose(out);

        const std::string folder = m_dir.string() + "/";
        auto exclusion = [](const std::string&)
        {
            NStateArray mask(3);
            mask.Set(1, 1);
            return std::optional<NStateArray>(mask);
        };
        ASSERT_EQ(m_model.LoadModel(tables, folder, folder, folder + "f1018.set", exclusion), 3);
    }
    void TearDown() override
    {
        m_model.EndMeshReading();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // Writes the three table files beside the compressed model data, so the folder is
    // a program folder.
    void writeTables() const
    {
        const auto write = [&](const char* name, const std::string& bytes)
        {
            std::ofstream out(m_dir / name, std::ios::binary);
            out << bytes;
        };
        write(kObjectTableFile, EncodeObjectTable(m_tables->records));
        write(kObjectNamesFile, EncodeObjectNames(m_tables->names));
        write(kMaterialTableFile, EncodeMaterialTable(m_tables->materials));
    }
    CatalogPaths windowPaths(const std::string& user) const
    {
        CatalogPaths paths;
        paths.programFolder = m_dir.string() + "/";
        paths.sourceFolder = paths.unpackFolder = user;
        paths.install = true;
        return paths;
    }

    fs::path m_dir;
    NModel m_model;
    std::shared_ptr<const NShippedTables> m_tables;
};

TEST_F(SceneCatalog, ApplyResolvesAvailableObjectsThroughTheCatalog)
{
    NModelResolver resolver(m_model);
    NScene scene;
    NStateArray states(3);
    states.Set(-1, 3);
    scene.view.states = states;

    ASSERT_EQ(scene.Apply(resolver), 2) << "object 1 is excluded";
    const NMesh* mesh = scene.objects[0];
    EXPECT_EQ(mesh->slot, 0);
    EXPECT_EQ(mesh->name, u"O. femur");
    EXPECT_EQ(scene.CatalogIndex(1), 2);
    EXPECT_EQ(scene.objects[1]->VertexCount(), 0u) << "a placeholder loads without geometry";

    // The placeholder has no bounding box and takes no part in framing.
    NCamera camera;
    scene.Frame(camera);
    EXPECT_EQ(camera.focusBox.min, (std::array<float, 3>{ 0, 0, 0 }));
    EXPECT_EQ(camera.focusBox.max, (std::array<float, 3>{ 1, 2, 0 }));
}

TEST_F(SceneCatalog, AResolvedSceneLeavesTheModelDataClosed)
{
    NScene scene;
    OpenFirstStartView(scene, m_model);
    EXPECT_EQ(scene.LoadedCount(), 1); // object 1 is excluded, object 2 has no geometry
    EXPECT_FALSE(m_model.MeshFileOpen());
    EXPECT_EQ(m_model.ScratchBytes(), 0u);
    EXPECT_TRUE(m_model.DataIntact());
}

TEST_F(SceneCatalog, AViewOpenedInTheDocumentLeavesTheModelDataClosed)
{
    NModelResolver resolver(m_model);
    NDocument document(&resolver);
    NViewState view;
    view.states.SetSize(m_model.ObjectCount());
    view.states.Set(0, 3);
    document.SetCurrentView(view);
    ASSERT_EQ(document.CurrentScene().LoadedCount(), 1);
    EXPECT_GT(document.CurrentScene().objects[0]->VertexCount(), 0u) << "the mesh was read";
    EXPECT_FALSE(m_model.MeshFileOpen());
    EXPECT_EQ(m_model.ScratchBytes(), 0u);
}

TEST_F(SceneCatalog, TheWindowStartRefusesMissingOrDamagedModelData)
{
    writeTables();
    const std::string user = m_dir.string() + "/user/";
    const std::string shipped = (m_dir / kCompressedModelFile).string();
    std::string good;
    {
        std::ifstream in(shipped, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto loaded = LoadCatalog(windowPaths(user));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    loaded = Error{ "released" };

    // A damaged installed copy: the shipped file is still sound and is used.
    {
        std::ofstream cut(user + kCompressedModelFile, std::ios::binary | std::ios::trunc);
        cut << good.substr(0, good.size() - 4);
    }
    fs::remove(user + kUnpackedModelFile);
    loaded = LoadCatalog(windowPaths(user));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value()->DataState(), NModelDataState::kGood);
    loaded = Error{ "released" };

    // Nothing sound anywhere: the load fails and says why.
    fs::remove_all(user);
    fs::remove(shipped);
    loaded = LoadCatalog(windowPaths(user));
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("is missing"), std::string::npos) << loaded.error();
    {
        std::ofstream cut(shipped, std::ios::binary | std::ios::trunc);
        cut << good.substr(0, good.size() / 2);
    }
    loaded = LoadCatalog(windowPaths(user));
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("cut short"), std::string::npos) << loaded.error();
}

TEST_F(SceneCatalog, TheStartUpLoadHandsOverTheCatalogWithTheFirstViewsMeshesReadAhead)
{
    writeTables();
    const std::string home = m_dir.string() + "/home/";
    const NFolders folders(PlatformFolders{ m_dir.string() + "/", home, home });
    fs::create_directories(folders.UserDataFolder());
    // A save killed mid-write (its writer process is gone) left this behind.
    const std::string stale = folders.UserDataFolder() + "default.set.tmp-2147483000-abcdef";
    std::ofstream(stale) << "half a view";

    NStartupLoad load(folders);
    NStartupLoad::Outcome outcome = load.Take();
    ASSERT_TRUE(outcome.model.ok()) << outcome.model.error();
    EXPECT_TRUE(outcome.notice.empty());
    EXPECT_FALSE(outcome.lastView.has_value());
    NModel& model = *outcome.model.value();
    EXPECT_EQ(model.ObjectCount(), 3);
    EXPECT_EQ(model.DataState(), NModelDataState::kGood);
    EXPECT_TRUE(fs::exists(folders.UserDataFolder() + kCompressedModelFile)); // installed
    EXPECT_FALSE(fs::exists(stale));
    // No last view: the meshes of the first-start view are read ahead, and the first
    // mesh asked for brings the others with it.
    EXPECT_TRUE(model.ReadingAhead());
    ASSERT_NE(model.GetMesh(0), nullptr);
    EXPECT_FALSE(model.ReadingAhead());
    EXPECT_NE(model.LoadedMesh(1), nullptr);
    model.EndMeshReading();
    EXPECT_FALSE(load.Take().model.ok()); // handed over once

    // A last view showing the tibia alone: it is handed over and only its mesh is read.
    NViewState last;
    last.states.SetSize(3);
    last.states.Set(1, 1);
    ASSERT_TRUE(SaveView(last, folders.LastViewPath(), NImageList{}));
    NStartupLoad withView(folders);
    NStartupLoad::Outcome reopened = withView.Take();
    ASSERT_TRUE(reopened.model.ok()) << reopened.model.error();
    ASSERT_TRUE(reopened.lastView.has_value());
    EXPECT_EQ(reopened.lastView->states.Get(1), 1);
    EXPECT_EQ(reopened.lastView->states.Get(0), 0);
    NModel& viewModel = *reopened.model.value();
    ASSERT_NE(viewModel.GetMesh(1), nullptr);
    EXPECT_EQ(viewModel.LoadedMesh(0), nullptr);
    viewModel.EndMeshReading();

    // A program folder without a data set: the load fails and says why.
    const NFolders empty(PlatformFolders{ m_dir.string() + "/nothing/", home, home });
    NStartupLoad failing(empty);
    const NStartupLoad::Outcome failed = failing.Take();
    ASSERT_FALSE(failed.model.ok());
    EXPECT_FALSE(failed.model.error().empty());
}

TEST_F(SceneCatalog, AnUnusableUserFolderRunsFromATemporaryUnpackAndSaysWhy)
{
    writeTables();
    // A file where the user data folder should be: nothing can be written there.
    std::ofstream(m_dir / "user") << "not a folder";
    std::string notice;
    auto loaded = LoadCatalog(windowPaths(m_dir.string() + "/user/"), &notice);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_FALSE(notice.empty());
    const std::string temporary = loaded.value()->TemporaryFolder();
    ASSERT_FALSE(temporary.empty());
    EXPECT_TRUE(fs::exists(temporary + kUnpackedModelFile));
    NScene scene;
    OpenFirstStartView(scene, *loaded.value());
    EXPECT_EQ(scene.LoadedCount(), 2);
    loaded = Error{ "released" };
    EXPECT_FALSE(fs::exists(temporary)) << "the temporary unpack goes with the catalog";
}

} // namespace
} // namespace corvane
