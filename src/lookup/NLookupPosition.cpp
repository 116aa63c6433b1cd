#include "lookup/NLookupPosition.h"

#include <algorithm>

namespace corvane
{

void NLookupPosition::Visited()
{
    ++m_position;
    m_count = m_position;
}

bool NLookupPosition::Back()
{
    if (!CanGoBack())
    {
        return false;
    }
    --m_position;
    return true;
}

bool NLookupPosition::Forward()
{
    if (!CanGoForward())
    {
        return false;
    }
    ++m_position;
    return true;
}

void NLookupPosition::Follow(int currentIndex, int count)
{
    m_count = std::max(count, 0);
    m_position = m_count == 0 ? 0 : std::clamp(currentIndex + 1, 1, m_count);
}

} // namespace corvane
