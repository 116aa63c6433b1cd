#include "render/NThumbnailSelection.h"

#include <algorithm>

namespace corvane
{

void NThumbnailSelection::SetCount(int count)
{
    m_selected.assign(static_cast<size_t>(std::max(count, 0)), 0);
    m_anchor = 0;
}

bool NThumbnailSelection::IsSelected(int index) const
{
    return index >= 0 && index < Count() && m_selected[static_cast<size_t>(index)] != 0;
}

int NThumbnailSelection::Current() const
{
    for (int i = 0; i < Count(); ++i)
    {
        if (m_selected[static_cast<size_t>(i)])
        {
            return i;
        }
    }
    return -1;
}

void NThumbnailSelection::Click(int index, bool ctrl, bool shift)
{
    if (index < 0 || index >= Count())
    {
        return;
    }
    if (shift)
    {
        if (!ctrl)
        {
            std::fill(m_selected.begin(), m_selected.end(), 0);
        }
        const int anchor = std::clamp(m_anchor, 0, Count() - 1);
        for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i)
        {
            m_selected[static_cast<size_t>(i)] = 1;
        }
        return;
    }
    if (ctrl)
    {
        m_selected[static_cast<size_t>(index)] = !m_selected[static_cast<size_t>(index)];
    }
    else
    {
        std::fill(m_selected.begin(), m_selected.end(), 0);
        m_selected[static_cast<size_t>(index)] = 1;
    }
    m_anchor = index;
}

bool NThumbnailSelection::Step(int delta)
{
    if (Count() == 0)
    {
        return false;
    }
    const int current = Current();
    // With nothing selected a step selects the first thumbnail.
    const int target = current < 0 ? 0 : std::clamp(current + delta, 0, Count() - 1);
    return SelectOnly(target);
}

bool NThumbnailSelection::SelectOnly(int index)
{
    if (index < 0 || index >= Count())
    {
        return false;
    }
    const bool alreadyAlone =
      IsSelected(index) && std::count(m_selected.begin(), m_selected.end(), 1) == 1;
    std::fill(m_selected.begin(), m_selected.end(), 0);
    m_selected[static_cast<size_t>(index)] = 1;
    m_anchor = index;
    return !alreadyAlone;
}

} // namespace corvane
