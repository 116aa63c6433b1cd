#pragma once

#include "views/NViewState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace corvane
{
class NModel;
}

namespace corvane::starter
{

// Which side the camera looks from.
enum class Facing
{
    kFront,
    kRight,
    kBack,
    kAbove,
};

// How a label of a starter view is drawn.
enum class LabelKind
{
    kPointer,
    kCircle,
};

struct LabelSpec
{
    const char* group; // a fragment of the group name of the structure to label
    LabelKind kind = LabelKind::kPointer;
};

// One view of the starter library, described by what it shows rather than by object
// numbers: every object of the systems in `systems` whose group name (the object name
// without prefix and digits, e.g. "vertebrae cervicis") contains one of `groups` is
// shown and selected (all of them when groups is empty); objects matching `context`
// are shown unselected around them.
struct ViewSpec
{
    std::string folder;
    std::string name;
    std::vector<std::u16string> comments;
    uint32_t systems = 0;
    std::vector<const char*> groups;
    uint32_t contextSystems = 0;
    std::vector<const char*> context;
    Facing facing = Facing::kFront;
    std::vector<LabelSpec> labels;
};

// The region and dissection views of the library.
std::vector<ViewSpec> RegionViews();
// One view per body system the catalog has geometry for.
std::vector<ViewSpec> SystemViews(const NModel& model);

// The view a ViewSpec describes, resolved on this catalog; empty states when nothing
// matches.
// Labels are anchored on the labelled structure's surface facing the camera, which needs
// its mesh (read through model).
NViewState BuildView(NModel& model, const ViewSpec& spec);

} // namespace corvane::starter
