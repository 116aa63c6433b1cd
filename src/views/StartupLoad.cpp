#include "views/StartupLoad.h"

#include "core/StaleTemporaryFiles.h"
#include "model/NModel.h"
#include "views/NImageList.h"

#include <exception>
#include <optional>
#include <system_error>
#include <utility>

namespace corvane
{

namespace
{

NStartupLoad::Outcome loadForStart(const CatalogPaths& paths,
                                   const std::string& userDataFolder,
                                   const std::string& lastViewPath)
{
    // What a killed save or unpacking left behind goes before the model data is read.
    removeStaleTemporaryFiles(userDataFolder);
    NStartupLoad::Outcome outcome{ Error{}, {}, std::nullopt };
    outcome.model = LoadCatalog(paths, &outcome.notice);
    if (outcome.model)
    {
        NModel& loaded = *outcome.model.value();
        outcome.lastView = ReadViewForScene(loaded, lastViewPath, &ProgramImageList());
        ReadViewMeshesAhead(loaded, outcome.lastView);
    }
    return outcome;
}

} // namespace

CatalogPaths StartupCatalogPaths(const NFolders& folders)
{
    CatalogPaths paths;
    paths.programFolder = folders.ProgramFolder();
    paths.sourceFolder = folders.UserDataFolder();
    paths.unpackFolder = folders.UserDataFolder();
    paths.exclusionViewPath = folders.ExclusionViewPath();
    paths.install = true;
    return paths;
}

NStartupLoad::NStartupLoad(const NFolders& folders)
{
    const CatalogPaths paths = StartupCatalogPaths(folders);
    const std::string userData = folders.UserDataFolder();
    const std::string lastView = folders.LastViewPath();
    try
    {
        m_outcome = std::async(std::launch::async,
                               [paths, userData, lastView]
                               { return loadForStart(paths, userData, lastView); });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: load now, on this thread.
        std::promise<Outcome> now;
        now.set_value(loadForStart(paths, userData, lastView));
        m_outcome = now.get_future();
    }
}

NStartupLoad::~NStartupLoad()
{
    if (m_outcome.valid())
    {
        m_outcome.wait();
    }
}

NStartupLoad::Outcome NStartupLoad::Take()
{
    if (!m_outcome.valid())
    {
        return { Error{ "the model catalog was handed over before" }, {}, std::nullopt };
    }
    try
    {
        return m_outcome.get();
    }
    catch (const std::exception& error)
    {
        return { Error{ std::string("the model catalog could not be loaded: ") + error.what() },
                 {},
                 std::nullopt };
    }
}

} // namespace corvane
