// Measures the structure tree of the first-start view (every structure of the model):
// the first build, which also finds each object's side from its vertices, later builds
// with translated and with Latin group names, and the check-box refresh after a
// selection change.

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

namespace
{

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template<typename F>
double median(int runs, F&& f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = Clock::now();
        f();
        times.push_back(millisecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    using namespace corvane;
    const std::string program = argc > 1 ? std::string(argv[1]) + "/" : CORVANE_PROGRAM_DIR;
    auto tables = ReadShippedTables(program);
    if (!tables)
    {
        std::fprintf(
          stderr, "bench_tree: %s (build with CORVANE_BUILD_DATA=ON)\n", tables.error().c_str());
        return 1;
    }
    std::string pattern =
      (std::filesystem::temp_directory_path() / "corvane-bench-tree-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("bench_tree: mkdtemp");
        return 1;
    }
    const std::string unpack = pattern + "/";
    NModel model;
    model.LoadModel(tables.value(), program, unpack, "");
    NDocument document;
    {
        NScene scene;
        OpenFirstStartView(scene, model);
        document.OpenScene(std::move(scene));
    }
    const NScene& scene = document.CurrentScene();
    size_t vertices = 0;
    for (const NMesh* mesh : scene.objects)
    {
        vertices += mesh->positions.size();
    }
    std::printf("scene: %d loaded objects, %zu vertices\n", scene.LoadedCount(), vertices);

    NStructureTree tree;
    auto start = Clock::now();
    tree.Build(scene, document.GroupNumbers(), NTreeNaming{ true, 1 });
    const double first = millisecondsSince(start);
    std::printf(
      "first build (groups, sides from the vertices, German names): %.1f ms, %zu entries\n",
      first,
      tree.Nodes().size());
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
    return first < 100.0 ? 0 : 1;
}
