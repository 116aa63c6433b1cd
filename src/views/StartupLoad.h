#pragma once

#include "core/NFolders.h"
#include "core/Result.h"
#include "views/CatalogStartup.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace corvane
{

class NModel;

// Where the program's start finds and keeps the model data: the shipped data set, the
// user's copy of the compressed model data (installed on the first start) and the
// unpacked copy beside it.
CatalogPaths StartupCatalogPaths(const NFolders& folders);

// What a start loads before it has windows, on a thread of its own from the moment the
// program starts, so the model catalog and the meshes of the first view are read while
// the toolkit starts and the windows are built: it removes what a killed save or unpack
// left in the user data folder, loads the catalog (LoadCatalog), reads the last view
// and starts reading its meshes ahead (those of the first-start view when there is no
// last view). Take hands the model and the view over. The view's images go into the
// program's image list (ProgramImageList), which nothing else uses before Take.
class NStartupLoad
{
  public:
    struct Outcome
    {
        Result<std::unique_ptr<NModel>> model;
        std::string notice;                 // as LoadCatalog's notice
        std::optional<NViewState> lastView; // none when it cannot be read
    };

    explicit NStartupLoad(const NFolders& folders);
    // Waits for a load that was not taken.
    ~NStartupLoad();
    NStartupLoad(const NStartupLoad&) = delete;
    NStartupLoad& operator=(const NStartupLoad&) = delete;

    // Waits for the load and hands it over; a second call gives an error.
    Outcome Take();

  private:
    std::future<Outcome> m_outcome;
};

} // namespace corvane
