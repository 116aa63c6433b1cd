#include "render/NColourSet.h"

#include "render/ColourSystems.h"

#include <cassert>
#include <map>
#include <set>

namespace corvane
{

void NColourSet::Clear()
{
    m_colours.clear();
    m_index.clear();
    m_default = NMaterial{};
}

void NColourSet::Build(const ColourSetInput& input)
{
    const size_t count = input.systemMasks.size();
    assert(input.groupNumbers.size() == count &&
           "NColourSet::Build(): expected one group number per object");

    uint32_t present = 0;
    std::vector<int> systemIndex(count);
    for (size_t i = 0; i < count; ++i)
    {
        present |= input.systemMasks[i];
        systemIndex[i] = SystemIndexOfMask(input.systemMasks[i]);
    }
    const uint32_t emphasis = EmphasisSystem(present);

    m_colours.clear();
    m_default = NMaterial{};
    m_index.assign(count, -1);

    // The groups in ascending number (scene group numbers run in order of each group's
    // first object), each with its first object and its members. A map keeps this sound
    // for sparse or huge numbers too.
    struct Group
    {
        size_t first = 0;
        std::vector<size_t> members;
    };
    std::map<int32_t, Group> groupsByNumber;
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t g = input.groupNumbers[i];
        if (g < 0)
        {
            continue;
        }
        auto [it, fresh] = groupsByNumber.try_emplace(g);
        if (fresh)
        {
            it->second.first = i;
        }
        it->second.members.push_back(i);
    }

    for (int j = 0; j < kSystemCount; ++j)
    {
        const uint32_t d = 1u << j;
        const bool vary = m_vary && d == emphasis;
        std::set<int32_t> groups;
        for (size_t i = 0; i < count; ++i)
        {
            if (systemIndex[i] == j && input.groupNumbers[i] >= 0)
            {
                groups.insert(input.groupNumbers[i]);
            }
        }
        const int h = static_cast<int>(groups.size());
        if (h == 0)
        {
            continue;
        }
        int32_t t = static_cast<int32_t>(m_colours.size());
        if (h >= 2)
        {
            GenerateSystemColours(d, h, vary, input.shift, m_colours);
        }
        for (const auto& [number, group] : groupsByNumber)
        {
            if (input.systemMasks[group.first] != d)
            {
                continue;
            }
            const std::vector<size_t>& objects = group.members;
            if (h == 1)
            {
                GenerateSystemColours(
                  d, static_cast<int>(objects.size()), vary, input.shift, m_colours);
                for (size_t object : objects)
                {
                    m_index[object] = t++;
                }
            }
            else
            {
                for (size_t object : objects)
                {
                    m_index[object] = t;
                }
                ++t;
            }
        }
    }

    // Textures follow the catalog material of each object into its generated colour.
    for (size_t i = 0; i < count && i < input.materialIndices.size(); ++i)
    {
        const int32_t m = input.materialIndices[i];
        const NMaterial* source = nullptr;
        if (m >= 0 && static_cast<size_t>(m) < input.sceneMaterials.size())
        {
            source = &input.sceneMaterials[static_cast<size_t>(m)];
        }
        else if (m < 0)
        {
            source = input.sceneDefault;
        }
        if (source)
        {
            NMaterial& target = MutableEntry(m_index[i]);
            target.textureId = source->textureId;
            target.textureName = source->textureName;
        }
    }
}

NMaterial& NColourSet::MutableEntry(int32_t entry)
{
    if (entry >= 0 && static_cast<size_t>(entry) < m_colours.size())
    {
        return m_colours[static_cast<size_t>(entry)];
    }
    return m_default;
}

const NMaterial& NColourSet::MaterialOf(int32_t object) const
{
    assert(object >= 0 && static_cast<size_t>(object) < m_index.size() &&
           "NColourSet::MaterialOf(): expected a loaded object index");
    const int32_t entry = m_index[static_cast<size_t>(object)];
    if (entry >= 0 && static_cast<size_t>(entry) < m_colours.size())
    {
        return m_colours[static_cast<size_t>(entry)];
    }
    return m_default;
}

void NSceneColours::Invalidate()
{
    m_natural.Clear();
    m_colourised.Clear();
}

const NMaterial& NSceneColours::ObjectMaterial(const ColourSetInput& input, int set, int32_t object)
{
    assert(object >= 0 && static_cast<size_t>(object) < input.systemMasks.size() &&
           "NSceneColours::ObjectMaterial(): expected a loaded object index");
    const size_t i = static_cast<size_t>(object);
    if (KeepsCatalogMaterial(SystemIndexOfMask(input.systemMasks[i])))
    {
        const int32_t m = i < input.materialIndices.size() ? input.materialIndices[i] : -1;
        if (m < 0)
        {
            return input.sceneDefault ? *input.sceneDefault : m_fallback;
        }
        if (static_cast<size_t>(m) < input.sceneMaterials.size())
        {
            return input.sceneMaterials[static_cast<size_t>(m)];
        }
        if (!input.sceneMaterials.empty())
        {
            return input.sceneMaterials[0];
        }
        return input.sceneDefault ? *input.sceneDefault : m_fallback;
    }
    NColourSet& colours = Set(set == 0 ? 0 : 1);
    if (!colours.IsBuilt())
    {
        colours.Build(input);
    }
    return colours.MaterialOf(object);
}

} // namespace corvane
