#pragma once

#include "core/NStateArray.h"
#include "core/NStringArray.h"
#include "views/NCamera.h"
#include "views/NCutPlanes.h"
#include "views/NLabelList.h"
#include "views/NLinkList.h"

#include <cstdint>
#include <string>

namespace corvane
{

// Bits of an object's state byte in a view.
constexpr uint8_t kStateShown = 0x1;
constexpr uint8_t kStateSelected = 0x2;
constexpr uint8_t kStateInCut = 0x4;

// A complete, reproducible state of the 3D scene. Copying a view (copy construction
// or assignment) copies every field, each label and bookmark duplicated; the image is
// shared through its index in the program's image list.
class NViewState
{
  public:
    // View flags. 0x1 and 0x2 come from old headers; they and every bit not named
    // here are kept and written back as read.
    static constexpr uint32_t kFlagOld1 = 0x1;
    static constexpr uint32_t kFlagOld2 = 0x2;
    static constexpr uint32_t kFlagColourised = 0x4;
    static constexpr uint32_t kFlagImageView = 0x40;
    static constexpr uint32_t kFlagCutEnabled = 0x200;
    static constexpr uint32_t kFlagFrameAll = 0x400;

    NViewState() = default;
    explicit NViewState(const NStateArray& initialStates)
      : states(initialStates)
    {
    }

    // One byte per catalog object (kState* bits).
    NStateArray states;
    NCamera camera;
    NLabelList labels;
    NStringArray comments;
    NLinkList bookmarks;
    std::u16string imageName;
    NCutPlanes cutPlanes;
    uint32_t flags = 0;
    // Index in the program's image list, -1 for none.
    int32_t imageIndex = -1;
    // The file the view was read from or written to (UTF-8), empty when none.
    std::string path;
    // Version of the file the view was read from, 0 when it was not read from a file.
    int32_t version = 0;

    // Flags, comments, labels, bookmarks, path and image index back to their defaults,
    // camera and cut planes reset. The object states keep their count and contents.
    void Reset();
    // Reset, and every object state set to 0 (before a file is read into the view).
    void Clear();

    bool HasFlag(uint32_t flag) const
    {
        return (flags & flag) != 0;
    }
    // value -1 inverts the bit, 0 clears it, anything else sets it.
    void ToggleFlag(uint32_t flag, int value);
    void SetColourised(int value)
    {
        ToggleFlag(kFlagColourised, value);
    }
    void SetFrameAll(int value)
    {
        ToggleFlag(kFlagFrameAll, value);
    }
    // Stores the image name and index; a negative index clears kFlagImageView (and
    // keeps the name), any other sets it.
    void SetImage(const std::u16string& name, int32_t index);

    bool operator==(const NViewState& other) const = default;
};

} // namespace corvane
