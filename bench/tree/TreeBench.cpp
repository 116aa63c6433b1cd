// Measures the structure tree of the first-start view (every structure of the model):
// the first build, which also finds each object's side from its vertices, later builds
// with translated and with Latin group names, and the check-box refresh after a
// selection change.

#include "BenchSupport.h"
#include "model/NMesh.h"
#include "model/NModel.h"
#include "navigation/NStructureTree.h"
#include "views/CatalogStartup.h"
#include "views/NDocument.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace corvane::bench;

int main(int argc, char** argv)
{
    using namespace corvane;
    const std::string program = programFolder(argc, argv);
    const auto tables = readTables("bench_tree", program);
    // An unpack folder is made only once the tables were read, so the one empty check below ends
    // the run on either failure.
    const std::string unpack = tables ? makeTemporaryFolder("bench-tree") : std::string();
    if (unpack.empty())
    {
        return 1;
    }
    NModel model;
    model.LoadModel(tables, program, unpack, "");
    NDocument document;
    {
        // The scene is made in its own block and moved into the document; from here on only the
        // document's current scene is read.
        NScene scene;
        OpenFirstStartView(scene, model);
        document.OpenScene(std::move(scene));
    }
    const NScene& scene = document.CurrentScene();
    // Counts position entries over all objects of the scene, used only for the printed summary.
    size_t vertices = 0;
    for (const NMesh* mesh : scene.objects)
    {
        vertices += mesh->positions.size();
    }
    std::printf("scene: %d loaded objects, %zu vertices\n", scene.LoadedCount(), vertices);

    NStructureTree tree;
    // The first build is timed once rather than as a median, so it keeps the cost that only the
    // first build pays.
    auto start = Clock::now();
    tree.Build(scene, document.GroupNumbers(), NTreeNaming{ true, 1 });
    const double first = millisecondsSince(start);
    std::printf(
      "first build (groups, sides from the vertices, German names): %.1f ms, %zu entries\n",
      first,
      tree.Nodes().size());
    // The repeated builds reuse the same tree; this one keeps the first build's naming, and the
    // Latin run below changes only the first naming field, to false.
    const double translated =
      median(21,
             [&] {
                 tree.Build(scene, document.GroupNumbers(), NTreeNaming{ true, 1 });
             });
    std::printf("build, German group names: %.2f ms (median of 21)\n", translated);
    const double latin =
      median(21,
             [&] {
                 tree.Build(scene, document.GroupNumbers(), NTreeNaming{ false, 1 });
             });
    std::printf("build, Latin group names: %.2f ms (median of 21)\n", latin);
    const double checks = median(101, [&] { (void)tree.CheckStates(scene); });
    std::printf("check states of every entry: %.3f ms (median of 101)\n", checks);
    std::filesystem::remove_all(unpack);
    // The folder is removed before returning, and the exit status rests only on the first build
    // staying under 100 ms; the medians never fail the run.
    return first < 100.0 ? 0 : 1;
}
