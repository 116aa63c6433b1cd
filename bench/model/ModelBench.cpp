// Measures what the model catalog costs at start-up and when a scene needs every mesh:
// building the catalog from the shipped tables, the start-up load when the unpacked
// copy is already there, unpacking on the first start, reading every mesh with its
// normals, computing the groups, and the resident memory afterwards.

#include "BenchSupport.h"
#include "model/GzipFile.h"
#include "model/NModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace corvane::bench;
using corvane::NModel;

long residentKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind(key, 0) == 0)
        {
            return std::strtol(line.c_str() + std::string(key).size(), nullptr, 10);
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string program = programFolder(argc, argv);
    const auto tables = readTables("bench_model", program);
    const std::string user = tables ? makeTemporaryFolder("bench-model") : std::string();
    if (user.empty())
    {
        return 1;
    }
    std::printf("data set: %s\n", program.c_str());
    std::printf("memory before loading: %ld kB resident\n", residentKilobytes("VmRSS:"));

    const double tablesMs = median(9, [&] { (void)corvane::ReadShippedTables(program); });
    NModel catalog;
    const double buildMs = median(9, [&] { catalog.BuildCatalog(tables); });
    std::printf("read shipped tables:          %8.2f ms (median of 9)\n", tablesMs);
    std::printf("build catalog:                %8.2f ms (median of 9)\n", buildMs);

    const auto installStart = Clock::now();
    const corvane::Status installed = corvane::InstallModelData(program, user);
    const double installMs = millisecondsSince(installStart);
    if (!installed)
    {
        std::fprintf(stderr, "bench_model: %s\n", installed.error().c_str());
        return 1;
    }
    std::printf("install compressed model:     %8.2f ms\n", installMs);

    NModel model;
    const auto firstStart = Clock::now();
    model.LoadModel(tables, user, user, "");
    const double firstMs = millisecondsSince(firstStart);
    std::printf("first start (load + unpack):  %8.2f ms, %lld bytes unpacked\n",
                firstMs,
                static_cast<long long>(model.UnpackedSize()));

    // Each later start of the program checks the unpacked copy against the trailer once;
    // a new time stamp makes this process check it again as a new process would.
    const std::string copy = user + corvane::kUnpackedModelFile;
    const double loadMs = median(9,
                                 [&]
                                 {
                                     std::filesystem::last_write_time(
                                       copy, std::filesystem::file_time_type::clock::now());
                                     NModel again;
                                     again.LoadModel(tables, user, user, "");
                                 });
    std::printf("later start (tables + check): %8.2f ms (median of 9)\n", loadMs);
    const double checkMs = median(9, [&] { (void)corvane::ChecksumOfFile(copy); });
    std::printf("  of which CRC-32 of the copy:%8.2f ms (median of 9)\n", checkMs);

    const auto groupStart = Clock::now();
    const int32_t groups = model.GroupCount();
    std::printf(
      "group list:                   %8.2f ms, %d groups\n", millisecondsSince(groupStart), groups);

    const auto meshStart = Clock::now();
    size_t vertices = 0;
    size_t triangles = 0;
    int meshes = 0;
    for (int32_t i = 0; i < model.MeshSlotCount(); ++i)
    {
        if (const corvane::NMesh* mesh = model.GetMesh(i))
        {
            vertices += mesh->VertexCount();
            triangles += mesh->TriangleCount();
            meshes += mesh->VertexCount() > 0 ? 1 : 0;
        }
    }
    model.EndMeshReading();
    std::printf("read every mesh with normals: %8.2f ms, %d meshes, %zu vertices, %zu "
                "triangles\n",
                millisecondsSince(meshStart),
                meshes,
                vertices,
                triangles);
    std::printf("memory afterwards: %ld kB resident, %ld kB peak\n",
                residentKilobytes("VmRSS:"),
                residentKilobytes("VmHWM:"));

    std::filesystem::remove_all(user);
    return 0;
}
