#include "views/CatalogStartup.h"

#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "views/MainViewCommands.h"
#include "views/NScene.h"
#include "views/ViewFile.h"

namespace corvane
{

Result<std::unique_ptr<NModel>> LoadCatalog(const CatalogPaths& paths)
{
    auto tables = ReadShippedTables(paths.programFolder);
    if (!tables)
    {
        return Error{ tables.error() };
    }
    if (paths.install)
    {
        // Without model data the program still starts, showing no structures.
        (void)InstallModelData(paths.programFolder, paths.sourceFolder);
    }
    auto model = std::make_unique<NModel>();
    const NExclusionReader readExclusion = [](const std::string& path) -> std::optional<NStateArray>
    {
        NViewState view;
        if (!LoadView(view, path))
        {
            return std::nullopt;
        }
        return view.states;
    };
    const int32_t count = model->LoadModel(tables.value(),
                                           paths.sourceFolder,
                                           paths.unpackFolder,
                                           paths.exclusionViewPath,
                                           readExclusion);
    if (count <= 0)
    {
        return Error{ "the object table holds no object" };
    }
    return model;
}

bool OpenViewIntoScene(NScene& scene, NModel& model, const std::string& path, NImageList* images)
{
    NViewState view;
    ViewReadOptions options;
    options.objectCount = model.ObjectCount();
    options.images = images;
    if (!LoadView(view, path, options))
    {
        return false;
    }
    scene.view = std::move(view);
    NModelResolver resolver(model);
    scene.Apply(resolver);
    return true;
}

void OpenFirstStartView(NScene& scene, NModel& model)
{
    scene.view = MakeFirstStartView(model);
    NModelResolver resolver(model);
    scene.Apply(resolver);
}

} // namespace corvane
