#include "views/NViewState.h"

namespace corvane
{

void NViewState::Reset()
{
    flags = 0;
    comments.clear();
    labels.Remove(NLabelList::Which::All);
    bookmarks.Clear();
    path.clear();
    camera.Reset();
    cutPlanes.Reset();
    imageIndex = -1;
    // The image name goes too: a view read afterwards from a file without an image
    // would otherwise keep the old name, and saving it would attach a picture the
    // file never had.
    imageName.clear();
    version = 0;
}

void NViewState::Clear()
{
    Reset();
    states.Set(-1, 0);
}

void NViewState::ToggleFlag(uint32_t flag, int value)
{
    if (value == -1)
    {
        flags ^= flag;
    }
    else if (value == 0)
    {
        flags &= ~flag;
    }
    else
    {
        flags |= flag;
    }
}

void NViewState::SetImage(const std::u16string& name, int32_t index)
{
    imageName = name;
    imageIndex = index < 0 ? -1 : index;
    ToggleFlag(kFlagImageView, index < 0 ? 0 : 1);
}

} // namespace corvane
