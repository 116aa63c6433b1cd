#pragma once

#include "navigation/ObjectSide.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane
{

class NMesh;
class NScene;

// What a tree entry stands for, and the kind a switch request names.
enum class NTreeKind : int8_t
{
    System = 0,
    Group = 1,
    Member = 2,
};

// One entry of the structure tree.
struct NTreeNode
{
    NTreeKind kind = NTreeKind::System;
    // System index, group number or loaded object, by kind.
    int32_t number = -1;
    int32_t systemIndex = -1;
    // The group number of a group or member; -1 for a system.
    int32_t group = -1;
    // Index of the parent entry, -1 for a system.
    int32_t parent = -1;
    int32_t depth = 0;
    std::u16string text;
    // The loaded objects the entry stands for (one for a member).
    std::vector<int32_t> objects;
};

// How entries are named: group names translated (the "treelang" setting is 1) into the
// language given (0 English … 5 Italian), or their Latin base names.
struct NTreeNaming
{
    bool translated = true;
    int language = 0;
};

// The structure tree of a scene as plain data: a bold node per body system that has
// loaded objects, in system order; under it the groups of its objects (the group's system
// is that of its first loaded object), sorted by name; under a group with more than one
// loaded object its members, sorted by name. Groups led by a skin object are left out,
// although the skin system keeps its node.
class NStructureTree
{
  public:
    // groups: the group number of every loaded object (NDocument::GroupNumbers).
    void Build(const NScene& scene, std::span<const int32_t> groups, const NTreeNaming& naming);

    // Every entry in display order: each system, then its groups, each followed by its
    // members.
    const std::vector<NTreeNode>& Nodes() const
    {
        return m_nodes;
    }
    // The entry of a group, of a system index, or of a loaded object's member node; -1
    // when the tree has none.
    int32_t GroupNode(int32_t group) const;
    int32_t SystemNode(int32_t systemIndex) const;
    int32_t MemberNode(int32_t loadedObject) const;
    // The first group entry in display order, -1 when there is none.
    int32_t FirstGroupNode() const;

    // Whether each entry's box is checked for the scene's selection: at least one of
    // its objects selected. Indexed like Nodes().
    std::vector<uint8_t> CheckStates(const NScene& scene) const;

  private:
    std::vector<NTreeNode> m_nodes;
    std::vector<int32_t> m_groupNodes;
    std::vector<int32_t> m_memberNodes;
};

// The text of a member entry: the object's "Anatomical Name" with "_" read as blanks, or
// when it has none its "Object Name" without the kind and abbreviation prefixes; then a
// left object loses a final "1" with the character before it and gets " - L", a right
// object a final "2" likewise and gets " - R".
std::u16string TreeMemberName(std::u16string_view anatomicalName,
                              std::u16string_view objectName,
                              NObjectSide side);
// The text of a group entry: ObjectBaseName of its first object, translated with the
// object's system mask when naming asks for it.
std::u16string TreeGroupName(std::u16string_view objectName,
                             uint32_t systemMask,
                             const NTreeNaming& naming);
// The display name of a system in a language.
std::u16string TreeSystemName(int systemIndex, int language);

} // namespace corvane
