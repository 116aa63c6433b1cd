// corvane_build_starter_library: writes the starter view library, the views that ship
// with the program, from the built data set. Each view is described by the body systems
// and the Latin group names it shows (StarterViews.cpp), never by object numbers, so the
// views follow the catalog as it grows.
//
// Usage: corvane_build_starter_library --program <folder of the data set> --output <folder>
// Prints nothing on success; a one-line reason and exit status 1 on failure.

#include "model/NModel.h"
#include "views/CatalogStartup.h"
#include "views/NImageList.h"
#include "views/ViewFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "StarterViews.h"

namespace fs = std::filesystem;
using namespace corvane;

namespace
{

int fail(const std::string& reason)
{
    std::fprintf(stderr, "corvane_build_starter_library: %s\n", reason.c_str());
    return 1;
}

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    std::string program;
    std::string output;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option = argv[i];
        if (option == "--program")
        {
            program = withSlash(argv[i + 1]);
        }
        else if (option == "--output")
        {
            output = withSlash(argv[i + 1]);
        }
    }
    if (program.empty() || output.empty())
    {
        return fail("usage: --program <data set folder> --output <library folder>");
    }

    std::error_code error;
    const fs::path scratch =
      fs::temp_directory_path(error) / ("corvane-starterlibrary-" + std::to_string(::getpid()));
    fs::create_directories(scratch, error);
    CatalogPaths paths;
    paths.programFolder = program;
    paths.sourceFolder = program;
    paths.unpackFolder = withSlash(scratch.string());
    paths.exclusionViewPath = program + "f1018.set";
    auto loaded = LoadCatalog(paths);
    if (!loaded)
    {
        fs::remove_all(scratch, error);
        return fail("cannot load the data set in " + program + ": " + loaded.error());
    }
    NModel& model = *loaded.value();

    // The library is made anew, so a view dropped from the table does not linger.
    fs::remove_all(output, error);
    std::vector<starter::ViewSpec> specs = starter::SystemViews(model);
    for (auto& spec : starter::RegionViews())
    {
        specs.push_back(std::move(spec));
    }
    int written = 0;
    std::string problem;
    for (const starter::ViewSpec& spec : specs)
    {
        NViewState view = starter::BuildView(model, spec);
        if (view.states.Count() == 0)
        {
            problem =
              "no structure of the catalog matches the view " + spec.folder + "/" + spec.name;
            break;
        }
        const std::string path = output + spec.folder + "/" + spec.name + ".set";
        if (const Status saved = SaveView(view, path, ProgramImageList()); !saved)
        {
            problem = "cannot write " + path + ": " + saved.error();
            break;
        }
        ++written;
    }
    model.EndMeshReading();
    loaded.value().reset();
    fs::remove_all(scratch, error);
    if (!problem.empty())
    {
        return fail(problem);
    }
    return written > 0 ? 0 : fail("no view was written");
}
