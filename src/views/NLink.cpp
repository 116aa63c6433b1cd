#include "views/NLink.h"

namespace corvane
{

bool NLink::SameContent(const NLink& other) const
{
    for (int i = 1; i < kTextCount; ++i)
    {
        if (texts[static_cast<size_t>(i)] != other.texts[static_cast<size_t>(i)])
        {
            return false;
        }
    }
    return true;
}

bool NLink::ApplySaveDefaults()
{
    if (!related.empty())
    {
        return false;
    }
    related = kDefaultRelated;
    identifier = -1;
    return true;
}

} // namespace corvane
