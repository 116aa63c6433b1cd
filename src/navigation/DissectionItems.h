#pragma once

#include "views/NScene.h"
#include "views/NViewState.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane
{

class NSystemTable;

// The dissection page takes the current scene apart item by item: by body system, by
// group or by object. Items are numbered within the scene:
//   systems: the systems that have loaded objects, in the order in which each first
//            occurs among the loaded objects;
//   groups:  the scene's group numbers (objects whose names differ only in digits);
//   objects: the loaded objects in load order.
// Nothing here keeps state: every function reads the scene it is given, with the
// scene's group numbers (NDocument::GroupNumbers) where groups matter.
namespace dissect
{
enum Level : int
{
    kSystems = 0,
    kGroups = 1,
    kObjects = 2,
};
inline constexpr int kLevelCount = 3;
// The page starts at the group level.
inline constexpr int kDefaultLevel = kGroups;
// At most this many tiles are built, whatever the level.
inline constexpr int kTileLimit = 70;
// A level with more items than this is not offered in the level list.
inline constexpr int32_t kListLimit = 10000;
// Tiles are drawn a little larger than the box around their item.
inline constexpr double kTileZoom = 1.2;
} // namespace dissect

// Number of items at each level (systems, groups, objects).
using NLevelCounts = std::array<int32_t, dissect::kLevelCount>;

// The system index of every system of the scene, in first-occurrence order. Objects
// whose mask names no system of the table belong to none.
std::vector<int> DissectionSystems(const NScene& scene);

NLevelCounts DissectionLevelCounts(const NScene& scene, std::span<const int32_t> groups);

// The loaded objects of item `item` at a level, in load order; empty for an item the
// scene does not have (an index past the end, or a level outside 0 … 2).
std::vector<int32_t> DissectionItemObjects(const NScene& scene,
                                           std::span<const int32_t> groups,
                                           int level,
                                           int32_t item);

// One entry of the level list: its text ("%d %s": the count and the level's name) and
// the level it stands for.
struct NLevelEntry
{
    std::u16string text;
    int level = 0;
};
// The entries in level order, each only when its count is at most dissect::kListLimit.
std::vector<NLevelEntry> DissectionLevelEntries(const NLevelCounts& counts);

// One tile of the page: a view of its own, its title and the system mask of its
// item's objects.
struct NDissectionTile
{
    NViewState view;
    std::u16string title;
    uint32_t systemMask = 0;
};

// The tiles of the first min(count, limit) items of a level. Each view is a copy of the
// scene's view with new object states: at the system and group levels the item's
// objects are selected (3) and every other loaded object is a ghost (1); at the object
// level the object alone is shown (3) and everything else is 0. Objects the scene does
// not hold stay 0. Labels, framing and cut are not taken over. The camera keeps the view's turn, is
// centred and zoomed by dissect::kTileZoom, and frames the item. Titles: the system's display name,
// or the Latin base name of the group's (the object's group's) first object; with translate each
// title goes through TranslateName with the tile's system mask.
std::vector<NDissectionTile> MakeDissectionTiles(const NScene& scene,
                                                 std::span<const int32_t> groups,
                                                 const NSystemTable& systems,
                                                 int level,
                                                 bool translate,
                                                 int limit = dissect::kTileLimit);

// A scene for a tile, made from the scene the tile was cut from: its view, the objects
// of the view that the scene holds (shared meshes, in load order), their selection
// bytes from the view's states, no cut, the view's camera as the working camera. No
// mesh is read.
NScene MakeTileScene(const NScene& from, const NViewState& tileView);

// One mark per tile (count tiles): 1 when the tile's item has a selected object.
std::vector<uint8_t> DissectionMarks(const NScene& scene,
                                     std::span<const int32_t> groups,
                                     int level,
                                     int tileCount);

} // namespace corvane
