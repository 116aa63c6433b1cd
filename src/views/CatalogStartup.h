#pragma once

#include "core/Result.h"
#include "views/NViewState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane
{

class NModel;
class NScene;
class NImageList;

// Where the start-up load finds and puts the model data. Folders end with a separator.
struct CatalogPaths
{
    std::string programFolder; // the shipped tables and the compressed model data
    std::string sourceFolder;  // where LoadModel looks for the compressed model data
    std::string unpackFolder;  // where the unpacked copy is kept
    std::string exclusionViewPath;
    // The window's start: copy the compressed model data from the program folder into
    // sourceFolder first (the first start of a user), and when that data or the unpack
    // folder cannot be used, fall back to the shipped file and to a temporary folder.
    bool install = false;
};

// Loads the model catalog: the shipped tables, the exclusion view (read with the view
// reader) and the unpacked model data. Fails when the tables cannot be read or hold no
// object, and when no sound model data can be had (missing, damaged, or not
// unpackable), so no scene is ever built from part of the model. When the model runs
// from a temporary unpack because the unpack folder cannot be written, notice (when
// given) receives why; it is left empty otherwise.
Result<std::unique_ptr<NModel>> LoadCatalog(const CatalogPaths& paths,
                                            std::string* notice = nullptr);

// Reads the view file at path without resolving its objects: nothing when it cannot be
// read.
std::optional<NViewState> ReadViewForScene(const NModel& model,
                                           const std::string& path,
                                           NImageList* images);
// The catalog objects whose meshes opening the view reads, in the order it reads them.
std::vector<int32_t> ObjectsShownBy(const NViewState& view, NModel& model);
// Starts reading ahead the meshes of the view a start opens: `view`, or the first-start
// view when there is none (NModel::ReadAhead).
void ReadViewMeshesAhead(NModel& model, const std::optional<NViewState>& view);
// Puts a view read before into the scene and resolves its objects; closes the model
// data as OpenViewIntoScene does.
void OpenViewStateIntoScene(NScene& scene, NModel& model, NViewState view);
// Opens the view file at path into the scene and resolves its objects; false (scene
// untouched) when the file cannot be read. The unpacked model data is closed and the
// mesh scratch buffer freed once the objects are resolved.
bool OpenViewIntoScene(NScene& scene, NModel& model, const std::string& path, NImageList* images);
// Puts the view of a first start into the scene: every structure with geometry,
// selected, framed and seen from the front; closes the model data as above.
void OpenFirstStartView(NScene& scene, NModel& model);

} // namespace corvane
