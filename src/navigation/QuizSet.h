#pragma once

#include "names/NameSearch.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace corvane
{

class NModel;

// The side of a structure asked about on its own.
enum class QuizSide
{
    Both, // a structure without sides, or both of a pair asked together
    Left,
    Right,
};

// One structure the quiz asks about: a group of the catalog, or one side of it when sides
// are asked apart, with the objects that show it and every name that answers it.
struct QuizItem
{
    int32_t group = -1;
    QuizSide side = QuizSide::Both;
    std::vector<int32_t> objects; // catalog indices, ascending
    std::u16string latinName;     // "M. biceps brachii"
    std::u16string treeText;      // as the structure tree names the group
    std::vector<NIndexedName> names;
};

// Which structures a round asks about. Only objects that can be shown are asked: never
// those of system SKIN, deleted placeholders or objects without geometry, and only those
// the caller offers (the loaded objects of the current view, say).
struct QuizSetRule
{
    uint32_t systemMask = 0xFFFFFFFF; // the systems asked (bit k: system k)
    int32_t firstGroup = 0;           // the catalog groups asked, both ends included
    int32_t lastGroup = INT32_MAX;
    std::span<const int32_t> onlyObjects; // when not empty: only these catalog objects
    bool sides = false;                   // left and right members of a pair asked apart
};

// The structures of the catalog the rule takes, in catalog group order (left before
// right). The names come from the index, which must have been built on the same catalog.
// A paired object's side is its last number (1 left, 2 right), as the data set names them.
std::vector<QuizItem> BuildQuizItems(const NModel& model,
                                     const NNameIndex& index,
                                     const QuizSetRule& rule);

// The side of a paired object from its "Object Name": Left for a final "1", Right for a
// final "2", else Both.
QuizSide SideOfObjectName(std::u16string_view objectName);

} // namespace corvane
