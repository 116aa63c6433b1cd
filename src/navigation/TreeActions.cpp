#include "navigation/TreeActions.h"

#include "model/NMesh.h"
#include "model/NSystemTable.h"
#include "views/NDocument.h"

namespace corvane
{

std::vector<int32_t> TreeItemObjects(const NDocument& document, NTreeKind kind, int32_t number)
{
    const NScene& scene = document.CurrentScene();
    std::vector<int32_t> objects;
    switch (kind)
    {
        case NTreeKind::System:
            for (int32_t j = 0; j < scene.LoadedCount(); ++j)
            {
                const NMesh* mesh = scene.objects[static_cast<size_t>(j)];
                if (mesh != nullptr && SystemIndex(mesh->systemMask) == number)
                {
                    objects.push_back(j);
                }
            }
            break;
        case NTreeKind::Group:
        {
            const std::vector<int32_t>& groups = document.GroupNumbers();
            for (size_t j = 0; j < groups.size(); ++j)
            {
                if (groups[j] == number)
                {
                    objects.push_back(static_cast<int32_t>(j));
                }
            }
            break;
        }
        case NTreeKind::Member:
            if (number >= 0 && number < scene.LoadedCount())
            {
                objects.push_back(number);
            }
            break;
    }
    return objects;
}

bool SwitchTreeItem(NDocument& document, NTreeKind kind, int32_t number, bool singleMode)
{
    const std::vector<int32_t> objects = TreeItemObjects(document, kind, number);
    if (objects.empty())
    {
        return false;
    }
    if (!singleMode)
    {
        return document.SwitchObjects(objects);
    }
    NStateArray only(document.CurrentScene().LoadedCount());
    for (const int32_t j : objects)
    {
        only.Set(j, 1);
    }
    return document.SetSelection(only);
}

bool SwitchTreeSide(NDocument& document, NTreeKind kind, int32_t number, NObjectSide side)
{
    const NScene& scene = document.CurrentScene();
    std::vector<int32_t> onSide;
    for (const int32_t j : TreeItemObjects(document, kind, number))
    {
        NMesh* mesh = scene.objects[static_cast<size_t>(j)];
        if (mesh != nullptr && ObjectSideOf(*mesh) == side)
        {
            onSide.push_back(j);
        }
    }
    return document.SwitchObjects(onSide);
}

bool InvertSelection(NDocument& document)
{
    const NScene& scene = document.CurrentScene();
    if (scene.LoadedCount() == 0)
    {
        return false;
    }
    NStateArray inverted(scene.LoadedCount());
    for (int32_t j = 0; j < scene.LoadedCount(); ++j)
    {
        inverted.Set(j, scene.selection.Get(j) != 0 ? 0 : 1);
    }
    return document.SetSelection(inverted);
}

} // namespace corvane
