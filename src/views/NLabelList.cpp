#include "views/NLabelList.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace corvane
{
namespace
{

bool selected(const NLabel& label, NLabelList::Which which)
{
    switch (which)
    {
        case NLabelList::Which::All:
            return true;
        case NLabelList::Which::ScreenOnly:
            return label.IsScreenLabel();
        case NLabelList::Which::AllButScreen:
            return !label.IsScreenLabel();
    }
    return false;
}

} // namespace

NLabel& NLabelList::operator[](int32_t i)
{
    assert(i >= 0 && i < Count() && "NLabelList::operator[](): expected an index inside the list");
    return m_labels[static_cast<size_t>(i)];
}

const NLabel& NLabelList::operator[](int32_t i) const
{
    assert(i >= 0 && i < Count() && "NLabelList::operator[](): expected an index inside the list");
    return m_labels[static_cast<size_t>(i)];
}

NLabel* NLabelList::Add(int32_t kind)
{
    // A full list takes no more labels: placing one more is refused rather than
    // overwriting or dropping a label the user already has.
    if (IsFull())
    {
        return nullptr;
    }
    m_labels.emplace_back(kind);
    return &m_labels.back();
}

bool NLabelList::Append(const NLabel& label)
{
    if (IsFull())
    {
        return false;
    }
    m_labels.push_back(label);
    return true;
}

int32_t NLabelList::Remove(Which which)
{
    const auto removed =
      std::erase_if(m_labels, [which](const NLabel& l) { return selected(l, which); });
    return static_cast<int32_t>(removed);
}

void NLabelList::RemoveAt(int32_t i)
{
    assert(i >= 0 && i < Count() && "NLabelList::RemoveAt(): expected an index inside the list");
    m_labels.erase(m_labels.begin() + i);
}

bool NLabelList::HasKind(Which which) const
{
    return std::any_of(
      m_labels.begin(), m_labels.end(), [which](const NLabel& l) { return selected(l, which); });
}

NStringArray NLabelList::CollectTexts() const
{
    NStringArray texts;
    std::unordered_set<std::u16string> seen;
    for (const NLabel& label : m_labels)
    {
        for (const std::u16string& line : label.style.textLines)
        {
            if (seen.insert(line).second)
            {
                texts.push_back(line);
            }
        }
    }
    return texts;
}

void NLabelList::SetStyleFlag(uint32_t flag, bool on)
{
    for (NLabel& label : m_labels)
    {
        if (on)
        {
            label.style.flags |= flag;
        }
        else
        {
            label.style.flags &= ~flag;
        }
    }
}

void NLabelList::SetPointer(Pointer pointer)
{
    const uint32_t bits = pointer == Pointer::Spot    ? NLabelStyle::kPointerSpot
                          : pointer == Pointer::Arrow ? NLabelStyle::kPointerArrow
                                                      : 0u;
    for (NLabel& label : m_labels)
    {
        label.style.flags = (label.style.flags & ~NLabelStyle::kPointerMask) | bits;
    }
}

void NLabelList::SetAlignment(Alignment alignment)
{
    const uint32_t bits = alignment == Alignment::Center  ? NLabelStyle::kCentred
                          : alignment == Alignment::Right ? NLabelStyle::kRightAligned
                                                          : 0u;
    for (NLabel& label : m_labels)
    {
        label.style.flags = (label.style.flags & ~NLabelStyle::kAlignmentMask) | bits;
    }
}

void NLabelList::Mark(int32_t i)
{
    if (i == -1)
    {
        for (NLabel& label : m_labels)
        {
            label.marked = 0;
        }
        return;
    }
    (*this)[i].marked = 1;
}

void NLabelList::HideScreenLabels(bool hide)
{
    for (NLabel& label : m_labels)
    {
        if (!label.IsScreenLabel() || !label.shown || !label.loaded)
        {
            continue;
        }
        if (hide)
        {
            label.style.flags |= NLabelStyle::kHidden;
        }
        else
        {
            label.style.flags &= ~NLabelStyle::kHidden;
        }
    }
}

} // namespace corvane
