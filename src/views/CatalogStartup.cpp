#include "views/CatalogStartup.h"

#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "views/MainViewCommands.h"
#include "views/NScene.h"
#include "views/ViewFile.h"

#include <algorithm>
#include <filesystem>
#include <stdlib.h>
#include <system_error>

namespace corvane
{

namespace
{

// A private folder for the unpacked copy when the user data folder cannot hold it; the
// catalog removes it when it is destroyed. Empty when none can be made.
std::string makeTemporaryFolder()
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
    {
        return {};
    }
    std::string pattern = (base / "corvane-model-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        return {};
    }
    return pattern + "/";
}

} // namespace

Result<std::unique_ptr<NModel>> LoadCatalog(const CatalogPaths& paths, std::string* notice)
{
    if (notice != nullptr)
    {
        notice->clear();
    }
    auto tables = ReadShippedTables(paths.programFolder);
    if (!tables)
    {
        return Error{ tables.error() };
    }
    if (paths.install)
    {
        // A failure leaves what was installed; the load below tells whether it is sound.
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
    std::string source = paths.sourceFolder;
    const auto load = [&](const std::string& unpackFolder)
    {
        return model->LoadModel(
          tables.value(), source, unpackFolder, paths.exclusionViewPath, readExclusion);
    };
    if (load(paths.unpackFolder) <= 0)
    {
        return Error{ "the object table holds no object" };
    }
    if (paths.install)
    {
        using State = NModelDataState;
        if ((model->DataState() == State::kMissing || model->DataState() == State::kDamaged) &&
            source != paths.programFolder)
        {
            // The user's copy is gone or damaged (or could not be installed): the shipped
            // file may still be sound.
            source = paths.programFolder;
            load(paths.unpackFolder);
        }
        if (model->DataState() == State::kUnwritable)
        {
            const std::string why = model->DataError();
            const std::string temporary = makeTemporaryFolder();
            if (!temporary.empty())
            {
                load(temporary);
                model->AdoptTemporaryFolder(temporary);
                if (notice != nullptr && model->DataState() == State::kGood)
                {
                    *notice = why;
                }
            }
        }
    }
    if (model->DataState() != NModelDataState::kGood)
    {
        return Error{ model->DataError() };
    }
    // The coarser meshes ship beside the tables and are read when a window first moves.
    model->SetReducedDetailSource(paths.programFolder + kReducedModelFile,
                                  source + kCompressedModelFile);
    return model;
}

std::optional<NViewState> ReadViewForScene(const NModel& model,
                                           const std::string& path,
                                           NImageList* images)
{
    NViewState view;
    ViewReadOptions options;
    options.objectCount = model.ObjectCount();
    options.images = images;
    if (!LoadView(view, path, options))
    {
        return std::nullopt;
    }
    return view;
}

std::vector<int32_t> ObjectsShownBy(const NViewState& view, NModel& model)
{
    // The same walk as NScene::Apply, without reading a mesh.
    const NModelResolver resolver(model);
    const int32_t count = std::min(view.states.Count(), resolver.ObjectCount());
    std::vector<int32_t> objects;
    for (int32_t j = 0; j < count && static_cast<int32_t>(objects.size()) < NScene::kMaxLoadedObjects;
         ++j)
    {
        const int32_t object = view.states[j] != 0 ? resolver.ObjectOf(j) : -1;
        if (object >= 0)
        {
            objects.push_back(object);
        }
    }
    return objects;
}

void ReadViewMeshesAhead(NModel& model, const std::optional<NViewState>& view)
{
    model.ReadAhead(ObjectsShownBy(view ? *view : MakeFirstStartView(model), model));
}

void OpenViewStateIntoScene(NScene& scene, NModel& model, NViewState view)
{
    scene.view = std::move(view);
    NModelResolver resolver(model);
    scene.Apply(resolver);
}

bool OpenViewIntoScene(NScene& scene, NModel& model, const std::string& path, NImageList* images)
{
    std::optional<NViewState> view = ReadViewForScene(model, path, images);
    if (!view)
    {
        return false;
    }
    OpenViewStateIntoScene(scene, model, std::move(*view));
    return true;
}

void OpenFirstStartView(NScene& scene, NModel& model)
{
    scene.view = MakeFirstStartView(model);
    NModelResolver resolver(model);
    scene.Apply(resolver);
}

} // namespace corvane
