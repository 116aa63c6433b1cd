/*
 * Builds the structure tree of a scene as a flat list of entries in display order, with parent
 * indices and depths giving the hierarchy. Build makes one pass over the loaded objects to gather
 * each system's and each group's objects and each group's system. A second pass emits the systems
 * in index order, then their groups and members sorted by textBefore. Naming helpers turn object,
 * anatomical and system names into entry texts. Two index maps filled during Build answer
 * GroupNode and MemberNode directly, and every lookup and CheckStates reads the entries of the
 * last Build.
 */
#include "navigation/NStructureTree.h"

#include "model/NMesh.h"
#include "model/NSystemTable.h"
#include "names/NameTranslation.h"
#include "names/UiStrings.h"
#include "views/NScene.h"

#include <algorithm>

namespace corvane
{

namespace
{

char16_t foldAscii(char16_t c)
{
    // Lowers only ASCII A to Z; every other character, including non-ASCII letters, compares
    // unchanged.
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Alphabetical order of entry texts: ASCII letters without regard to case, then the
// exact text, then the number, so equal names keep a fixed order.
bool textBefore(const NTreeNode& a, const NTreeNode& b)
{
    const auto folded = std::lexicographical_compare(a.text.begin(),
                                                     a.text.end(),
                                                     b.text.begin(),
                                                     b.text.end(),
                                                     [](char16_t x, char16_t y)
                                                     { return foldAscii(x) < foldAscii(y); });
    const auto foldedAfter = std::lexicographical_compare(b.text.begin(),
                                                          b.text.end(),
                                                          a.text.begin(),
                                                          a.text.end(),
                                                          [](char16_t x, char16_t y)
                                                          { return foldAscii(x) < foldAscii(y); });
    // The folded comparison runs both ways. When the results differ, one text is folded-smaller;
    // when both are false, the texts match apart from ASCII case.
    if (folded != foldedAfter)
    {
        return folded;
    }
    // Exact code-unit order puts upper case first, so "Femur" sorts before "femur".
    if (a.text != b.text)
    {
        return a.text < b.text;
    }
    // Equal texts are ordered by group number or loaded object, so every build gives the same
    // order.
    return a.number < b.number;
}

void replaceUnderscores(std::u16string& text)
{
    std::replace(text.begin(), text.end(), u'_', u' ');
}

// The "Object Name" without its kind prefix ("M_", "O ") and abbreviation prefix
// ("O. "), "_" read as blanks; trailing digits stay.
std::u16string prefixFreeName(std::u16string_view name)
{
    // Any name whose second character is "_" or a blank loses its first two characters, e.g.
    // "M_femur_1" becomes "femur_1", and then "femur 1" once underscores are replaced.
    if (name.size() > 1 && (name[1] == u'_' || name[1] == u' '))
    {
        name.remove_prefix(2);
    }
    // This check runs after the kind prefix is gone, so both prefixes can go: "M_L._femur" becomes
    // "L._femur" and then "femur".
    if (name.size() > 2 && name[1] == u'.')
    {
        name.remove_prefix(3);
    }
    std::u16string text(name);
    replaceUnderscores(text);
    return text;
}

int systemIndexOf(const NMesh& mesh)
{
    return SystemIndex(mesh.systemMask);
}

} // namespace

std::u16string TreeMemberName(std::u16string_view anatomicalName,
                              std::u16string_view objectName,
                              NObjectSide side)
{
    std::u16string text;
    if (!anatomicalName.empty())
    {
        text.assign(anatomicalName);
        replaceUnderscores(text);
    }
    else
    {
        text = prefixFreeName(objectName);
    }
    if (side == NObjectSide::Neither)
    {
        return text;
    }
    // A left object drops a final "1" and a right object a final "2": "humerus_1" on the left
    // gives "humerus - L", while "rib 1" on the right keeps its digit as "rib 1 - R".
    const char16_t digit = side == NObjectSide::Left ? u'1' : u'2';
    if (!text.empty() && text.back() == digit)
    {
        // The digit and the separator before it ("humerus 1" -> "humerus").
        text.resize(text.size() >= 2 ? text.size() - 2 : 0);
    }
    text += side == NObjectSide::Left ? u" - L" : u" - R";
    return text;
}

std::u16string TreeGroupName(std::u16string_view objectName,
                             uint32_t systemMask,
                             const NTreeNaming& naming)
{
    const std::u16string base = ObjectBaseName(objectName);
    return naming.translated ? TranslateName(base, systemMask, naming.language) : base;
}

std::u16string TreeSystemName(int systemIndex, int language)
{
    return std::u16string(LString(language, SystemInfo(systemIndex).displayStringId));
}

void NStructureTree::Build(const NScene& scene,
                           std::span<const int32_t> groups,
                           const NTreeNaming& naming)
{
    m_nodes.clear();
    // Objects past the end of groups have no group number and are never listed, although
    // m_memberNodes below still covers every loaded object.
    const int32_t loaded =
      std::min<int32_t>(scene.LoadedCount(), static_cast<int32_t>(groups.size()));
    int32_t groupCount = 0;
    for (int32_t j = 0; j < loaded; ++j)
    {
        // Negative group numbers never raise the count; groupCount is the largest number plus one,
        // so m_groupNodes is indexed by group number directly.
        groupCount = std::max(groupCount, groups[static_cast<size_t>(j)] + 1);
    }
    // The maps start at -1, so a group or object that gets no entry (skin-led, no known system,
    // unused number) reads -1.
    m_groupNodes.assign(static_cast<size_t>(groupCount), -1);
    m_memberNodes.assign(static_cast<size_t>(scene.LoadedCount()), -1);

    // The objects of every system and group, and the system of every group (that of its
    // first loaded object); objects without a known system are not listed.
    std::vector<std::vector<int32_t>> systemObjects(kSystemCount);
    std::vector<std::vector<int32_t>> groupObjects(static_cast<size_t>(groupCount));
    std::vector<int> groupSystem(static_cast<size_t>(groupCount), -1);
    for (int32_t j = 0; j < loaded; ++j)
    {
        const NMesh* mesh = scene.objects[static_cast<size_t>(j)];
        const int32_t g = groups[static_cast<size_t>(j)];
        if (mesh == nullptr || g < 0)
        {
            continue;
        }
        // An object counts for its own system even when its group is listed under the system of
        // the group's first object. A system entry's objects can therefore differ from those of
        // the groups under it.
        const int k = systemIndexOf(*mesh);
        if (k >= kSystemCount)
        {
            continue;
        }
        systemObjects[static_cast<size_t>(k)].push_back(j);
        auto& members = groupObjects[static_cast<size_t>(g)];
        // The first object reached in load order fixes the group's system.
        if (members.empty())
        {
            groupSystem[static_cast<size_t>(g)] = k;
        }
        members.push_back(j);
    }

    for (int k = 0; k < kSystemCount; ++k)
    {
        if (systemObjects[static_cast<size_t>(k)].empty())
        {
            continue;
        }
        const int32_t systemNode = static_cast<int32_t>(m_nodes.size());
        NTreeNode system;
        system.kind = NTreeKind::System;
        system.number = k;
        system.systemIndex = k;
        system.text = TreeSystemName(k, naming.language);
        system.objects = systemObjects[static_cast<size_t>(k)];
        m_nodes.push_back(std::move(system));
        // The skin system keeps its entry with all its objects, but its groups stay at -1 in
        // m_groupNodes.
        if (k == SystemIndex(kSystemSkin))
        {
            continue; // groups led by a skin object are not listed
        }

        std::vector<NTreeNode> groupEntries;
        for (int32_t g = 0; g < groupCount; ++g)
        {
            if (groupSystem[static_cast<size_t>(g)] != k)
            {
                continue;
            }
            const auto& members = groupObjects[static_cast<size_t>(g)];
            // members is never empty here, since groupSystem is set only when an object is added,
            // and null meshes were skipped.
            const NMesh& first = *scene.objects[static_cast<size_t>(members.front())];
            NTreeNode group;
            group.kind = NTreeKind::Group;
            group.number = g;
            group.systemIndex = k;
            group.group = g;
            group.parent = systemNode;
            group.depth = 1;
            group.text = TreeGroupName(first.name, first.systemMask, naming);
            group.objects = members;
            groupEntries.push_back(std::move(group));
        }
        // The groups were gathered in number order; the sort alone sets the display order, and
        // ties fall back on the group number.
        std::sort(groupEntries.begin(), groupEntries.end(), textBefore);

        for (NTreeNode& group : groupEntries)
        {
            // This is the index the group entry will take, because it is pushed after its members
            // are built but ahead of them in m_nodes.
            const int32_t groupNode = static_cast<int32_t>(m_nodes.size());
            m_groupNodes[static_cast<size_t>(group.group)] = groupNode;
            std::vector<NTreeNode> memberEntries;
            // A one-object group gets no member entries, so MemberNode answers -1 for its object.
            if (group.objects.size() > 1)
            {
                for (const int32_t j : group.objects)
                {
                    // The mesh is taken non-const because ObjectSideOf stores the side it works
                    // out in the mesh.
                    NMesh& mesh = *scene.objects[static_cast<size_t>(j)];
                    NTreeNode member;
                    member.kind = NTreeKind::Member;
                    member.number = j;
                    member.systemIndex = k;
                    member.group = group.group;
                    member.parent = groupNode;
                    member.depth = 2;
                    const std::u16string_view anatomical =
                      mesh.names != nullptr ? std::u16string_view((*mesh.names)[kNameAnatomical])
                                            : std::u16string_view();
                    member.text = TreeMemberName(anatomical, mesh.name, ObjectSideOf(mesh));
                    member.objects = { j };
                    memberEntries.push_back(std::move(member));
                }
                std::sort(memberEntries.begin(), memberEntries.end(), textBefore);
            }
            // The group is pushed before its members, so each member's parent index points back to
            // it.
            m_nodes.push_back(std::move(group));
            for (NTreeNode& member : memberEntries)
            {
                m_memberNodes[static_cast<size_t>(member.number)] =
                  static_cast<int32_t>(m_nodes.size());
                m_nodes.push_back(std::move(member));
            }
        }
    }
}

int32_t NStructureTree::GroupNode(int32_t group) const
{
    if (group < 0 || group >= static_cast<int32_t>(m_groupNodes.size()))
    {
        return -1;
    }
    return m_groupNodes[static_cast<size_t>(group)];
}

int32_t NStructureTree::SystemNode(int32_t systemIndex) const
{
    // Systems have no index map, so this scans the entries; the result is -1 for a system without
    // listed objects.
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        if (m_nodes[i].kind == NTreeKind::System && m_nodes[i].number == systemIndex)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t NStructureTree::MemberNode(int32_t loadedObject) const
{
    if (loadedObject < 0 || loadedObject >= static_cast<int32_t>(m_memberNodes.size()))
    {
        return -1;
    }
    return m_memberNodes[static_cast<size_t>(loadedObject)];
}

int32_t NStructureTree::FirstGroupNode() const
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        if (m_nodes[i].kind == NTreeKind::Group)
        {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

std::vector<uint8_t> NStructureTree::CheckStates(const NScene& scene) const
{
    std::vector<uint8_t> states(m_nodes.size(), 0);
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        // An entry is checked when any of its objects is selected, and objects past the
        // selection's count read as unselected. A system entry's objects are tested again in their
        // group and member entries.
        for (const int32_t j : m_nodes[i].objects)
        {
            if (j < scene.selection.Count() && scene.selection.Get(j) != 0)
            {
                states[i] = 1;
                break;
            }
        }
    }
    return states;
}

} // namespace corvane
