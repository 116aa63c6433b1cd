// Checks the starter view library the build writes from the data set into the program
// folder's library/. Skipped when the build was configured without the data set.

#include "model/NModel.h"
#include "views/CatalogStartup.h"
#include "views/LibraryFolders.h"
#include "views/NScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace corvane;

namespace
{

TEST(StarterLibrary, EveryShippedViewOpensAndShowsStructures)
{
    const std::string program = CORVANE_PROGRAM_DIR;
    if (!fs::exists(program + kObjectTableFile))
    {
        GTEST_SKIP() << "the data set was not built (CORVANE_BUILD_DATA=OFF)";
    }
    const fs::path unpack =
      fs::temp_directory_path() / ("corvane-starter-library-" + std::to_string(::getpid()));
    CatalogPaths paths;
    paths.programFolder = program;
    paths.sourceFolder = program;
    paths.unpackFolder = unpack.string() + "/";
    paths.exclusionViewPath = program + "f1018.set";
    auto model = LoadCatalog(paths);
    ASSERT_TRUE(model.ok()) << model.error();

    const auto roots = LibraryRootsFrom({}, program, u"Starter Views");
    ASSERT_EQ(roots.size(), 1u) << "the build writes library/ into the program folder";
    ASSERT_TRUE(roots[0].readOnly);
    std::map<std::string, int> perFolder;
    int labelled = 0;
    for (const FolderNode& folder : ListFolderTree(roots[0]))
    {
        for (const std::string& name : ListViews(roots[0], folder.name + "/"))
        {
            SCOPED_TRACE(folder.name + "/" + name);
            const std::string path = *LibraryViewPath(roots[0], folder.name + "/", name);
            NScene scene;
            ASSERT_TRUE(OpenViewIntoScene(scene, *model.value(), path, nullptr));
            EXPECT_GT(scene.LoadedCount(), 0);
            EXPECT_FALSE(scene.view.comments.empty()) << "every starter view explains itself";
            EXPECT_FALSE(scene.view.camera.focusBox.IsEmpty());
            for (const NLabel& label : scene.view.labels)
            {
                EXPECT_GE(label.objectIndex, 0);
                ASSERT_GE(label.style.textLines.size(), 1u);
                EXPECT_FALSE(label.style.textLines[0].empty());
            }
            labelled += scene.view.labels.Count() > 0 ? 1 : 0;
            ++perFolder[folder.name];
        }
    }
    fs::remove_all(unpack);

    int total = 0;
    for (const auto& [folder, count] : perFolder)
    {
        total += count;
    }
    EXPECT_GE(total, 24);
    for (const char* folder : { "Systems", "Skeleton", "Muscles", "Dissections" })
    {
        EXPECT_GT(perFolder[folder], 0) << folder;
    }
    EXPECT_GE(labelled, 4) << "the dissections name their structures";
}

} // namespace
