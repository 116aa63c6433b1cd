#include "navigation/DissectionItems.h"

#include "model/NMesh.h"
#include "model/NSystemTable.h"
#include "names/NameTranslation.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"

#include <algorithm>

namespace corvane
{

namespace
{
// The system index of a loaded object, −1 when its mask names no system of the table.
int systemOf(const NMesh* mesh)
{
    if (mesh == nullptr || mesh->systemMask == 0)
    {
        return -1;
    }
    const int index = SystemIndex(mesh->systemMask);
    return index < kSystemCount ? index : -1;
}

int32_t groupCount(std::span<const int32_t> groups)
{
    int32_t count = 0;
    for (const int32_t g : groups)
    {
        count = std::max(count, g + 1);
    }
    return count;
}

// The first loaded object of each group, by group number.
std::vector<int32_t> firstObjects(std::span<const int32_t> groups)
{
    std::vector<int32_t> first(static_cast<size_t>(groupCount(groups)), -1);
    for (size_t i = 0; i < groups.size(); ++i)
    {
        const int32_t g = groups[i];
        if (g >= 0 && first[static_cast<size_t>(g)] < 0)
        {
            first[static_cast<size_t>(g)] = static_cast<int32_t>(i);
        }
    }
    return first;
}

std::u16string baseNameOf(const NScene& scene, int32_t object)
{
    const NMesh* mesh = object >= 0 ? scene.objects[static_cast<size_t>(object)] : nullptr;
    return mesh != nullptr ? ObjectBaseName(mesh->name) : std::u16string();
}

std::u16string itemTitle(const NScene& scene,
                         std::span<const int32_t> groups,
                         const std::vector<int32_t>& first,
                         const NSystemTable& systems,
                         int level,
                         int system,
                         int32_t item)
{
    switch (level)
    {
        case dissect::kSystems:
            return systems.DisplayName(system);
        case dissect::kGroups:
            return baseNameOf(scene, first[static_cast<size_t>(item)]);
        default:
        {
            const int32_t group = groups[static_cast<size_t>(item)];
            return baseNameOf(scene, group >= 0 ? first[static_cast<size_t>(group)] : item);
        }
    }
}

NCamera tileCamera(const NCamera& viewCamera)
{
    NCamera camera = viewCamera;
    camera.transform.Reset(NTransform::kResetPosition);
    camera.transform.SetScale(dissect::kTileZoom);
    return camera;
}
} // namespace

std::vector<int> DissectionSystems(const NScene& scene)
{
    std::vector<int> order;
    std::array<bool, kSystemCount> seen{};
    for (const NMesh* mesh : scene.objects)
    {
        const int system = systemOf(mesh);
        if (system >= 0 && !seen[static_cast<size_t>(system)])
        {
            seen[static_cast<size_t>(system)] = true;
            order.push_back(system);
        }
    }
    return order;
}

NLevelCounts DissectionLevelCounts(const NScene& scene, std::span<const int32_t> groups)
{
    return { static_cast<int32_t>(DissectionSystems(scene).size()),
             groupCount(groups),
             scene.LoadedCount() };
}

std::vector<int32_t> DissectionItemObjects(const NScene& scene,
                                           std::span<const int32_t> groups,
                                           int level,
                                           int32_t item)
{
    std::vector<int32_t> objects;
    if (item < 0)
    {
        return objects;
    }
    switch (level)
    {
        case dissect::kSystems:
        {
            const std::vector<int> order = DissectionSystems(scene);
            if (item >= static_cast<int32_t>(order.size()))
            {
                break;
            }
            const int system = order[static_cast<size_t>(item)];
            for (int32_t i = 0; i < scene.LoadedCount(); ++i)
            {
                if (systemOf(scene.objects[static_cast<size_t>(i)]) == system)
                {
                    objects.push_back(i);
                }
            }
            break;
        }
        case dissect::kGroups:
            for (size_t i = 0; i < groups.size(); ++i)
            {
                if (groups[i] == item)
                {
                    objects.push_back(static_cast<int32_t>(i));
                }
            }
            break;
        case dissect::kObjects:
            if (item < scene.LoadedCount())
            {
                objects.push_back(item);
            }
            break;
        default:
            break;
    }
    return objects;
}

std::vector<NLevelEntry> DissectionLevelEntries(const NLevelCounts& counts)
{
    static constexpr std::array<int, dissect::kLevelCount> kNames = { strings::kSystems,
                                                                      strings::kGroups,
                                                                      strings::kObjects };
    std::vector<NLevelEntry> entries;
    for (int level = 0; level < dissect::kLevelCount; ++level)
    {
        const int32_t count = counts[static_cast<size_t>(level)];
        if (count > dissect::kListLimit)
        {
            continue;
        }
        std::u16string text;
        for (const char c : std::to_string(count))
        {
            text.push_back(static_cast<char16_t>(c));
        }
        text.push_back(u' ');
        text += LString(kNames[static_cast<size_t>(level)]);
        entries.push_back({ std::move(text), level });
    }
    return entries;
}

std::vector<NDissectionTile> MakeDissectionTiles(const NScene& scene,
                                                 std::span<const int32_t> groups,
                                                 const NSystemTable& systems,
                                                 int level,
                                                 bool translate,
                                                 int limit)
{
    std::vector<NDissectionTile> tiles;
    if (level < 0 || level >= dissect::kLevelCount)
    {
        return tiles;
    }
    const NLevelCounts counts = DissectionLevelCounts(scene, groups);
    const int32_t count = std::min<int32_t>(counts[static_cast<size_t>(level)], limit);
    const std::vector<int> order = DissectionSystems(scene);
    const std::vector<int32_t> first = firstObjects(groups);
    // Catalog index of every loaded object: the states the tiles set.
    std::vector<int32_t> catalog(static_cast<size_t>(scene.LoadedCount()), -1);
    for (int32_t i = 0; i < scene.LoadedCount(); ++i)
    {
        const NMesh* mesh = scene.objects[static_cast<size_t>(i)];
        catalog[static_cast<size_t>(i)] = mesh != nullptr ? mesh->slot : -1;
    }
    const uint8_t otherState = level == dissect::kObjects ? 0 : kStateShown;
    tiles.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t item = 0; item < count; ++item)
    {
        NDissectionTile tile;
        tile.view = scene.view;
        tile.view.states.Set(-1, 0);
        for (const int32_t index : catalog)
        {
            if (index >= 0 && index < tile.view.states.Count())
            {
                tile.view.states.Set(index, otherState);
            }
        }
        for (const int32_t object : DissectionItemObjects(scene, groups, level, item))
        {
            const int32_t index = catalog[static_cast<size_t>(object)];
            if (index >= 0 && index < tile.view.states.Count())
            {
                tile.view.states.Set(index, kStateShown | kStateSelected);
            }
            const NMesh* mesh = scene.objects[static_cast<size_t>(object)];
            tile.systemMask |= mesh != nullptr ? mesh->systemMask : 0u;
        }
        // A tile shows its item: neither the labels, the framing nor the cut of the view
        // it came from.
        tile.view.labels = NLabelList{};
        tile.view.SetFrameAll(0);
        tile.view.ToggleFlag(NViewState::kFlagCutEnabled, 0);
        tile.view.camera = tileCamera(scene.view.camera);
        const int system = level == dissect::kSystems ? order[static_cast<size_t>(item)] : -1;
        tile.title = itemTitle(scene, groups, first, systems, level, system, item);
        if (translate)
        {
            tile.title = TranslateName(tile.title, tile.systemMask);
        }
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

NScene MakeTileScene(const NScene& from, const NViewState& tileView)
{
    NScene scene;
    scene.view = tileView;
    std::vector<uint8_t> selected;
    for (NMesh* mesh : from.objects)
    {
        const int32_t index = mesh != nullptr ? mesh->slot : -1;
        const uint8_t state =
          index >= 0 && index < tileView.states.Count() ? tileView.states.Get(index) : 0;
        if (state & kStateShown)
        {
            scene.objects.push_back(mesh);
            selected.push_back((state & kStateSelected) != 0 ? 1 : 0);
        }
    }
    const int32_t n = scene.LoadedCount();
    scene.selection = NStateArray(n);
    scene.cut = NStateArray(n);
    for (int32_t i = 0; i < n; ++i)
    {
        scene.selection.Set(i, selected[static_cast<size_t>(i)]);
    }
    scene.scaleFactor = from.scaleFactor;
    scene.camera = tileView.camera;
    return scene;
}

std::vector<uint8_t> DissectionMarks(const NScene& scene,
                                     std::span<const int32_t> groups,
                                     int level,
                                     int tileCount)
{
    std::vector<uint8_t> marks(static_cast<size_t>(std::max(tileCount, 0)), 0);
    for (int tile = 0; tile < tileCount; ++tile)
    {
        for (const int32_t object : DissectionItemObjects(scene, groups, level, tile))
        {
            if (scene.selection.Get(object) != 0)
            {
                marks[static_cast<size_t>(tile)] = 1;
                break;
            }
        }
    }
    return marks;
}

} // namespace corvane
