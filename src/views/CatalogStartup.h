#pragma once

#include "core/Result.h"

#include <memory>
#include <string>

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
    // Copy the compressed model data from the program folder into sourceFolder first
    // (the first start of a user).
    bool install = false;
};

// Loads the model catalog: the shipped tables, the exclusion view (read with the view
// reader) and the unpacked model data. Fails when the tables cannot be read or hold no
// object; missing model data is no failure (the structures are then simply absent).
Result<std::unique_ptr<NModel>> LoadCatalog(const CatalogPaths& paths);

// Opens the view file at path into the scene and resolves its objects; false (scene
// untouched) when the file cannot be read.
bool OpenViewIntoScene(NScene& scene, NModel& model, const std::string& path, NImageList* images);
// Puts the view of a first start into the scene: every structure with geometry,
// selected, framed and seen from the front.
void OpenFirstStartView(NScene& scene, NModel& model);

} // namespace corvane
