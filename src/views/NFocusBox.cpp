#include "views/NFocusBox.h"

#include <algorithm>

namespace corvane
{

NFocusBox NFocusBox::Empty()
{
    NFocusBox box;
    box.min = { 1000000.0f, 1000000.0f, 1000000.0f };
    box.max = { -1000000.0f, -1000000.0f, -1000000.0f };
    return box;
}

void NFocusBox::Reset()
{
    *this = NFocusBox();
}

bool NFocusBox::IsEmpty() const
{
    for (int i = 0; i < 3; ++i)
    {
        // Written so that a NaN corner counts as "above": such a box is kept, not lost.
        if (!(max[i] <= min[i]))
        {
            return false;
        }
    }
    return true;
}

void NFocusBox::Unite(const NFocusBox& other)
{
    if (other.IsEmpty())
    {
        return;
    }
    if (IsEmpty())
    {
        *this = other;
        return;
    }
    for (int i = 0; i < 3; ++i)
    {
        min[i] = std::min(min[i], other.min[i]);
        max[i] = std::max(max[i], other.max[i]);
    }
}

NFocusBox NFocusBox::Interpolate(const NFocusBox& a, const NFocusBox& b, double t)
{
    NFocusBox r;
    for (int i = 0; i < 3; ++i)
    {
        r.min[i] = static_cast<float>(a.min[i] + t * (b.min[i] - a.min[i]));
        r.max[i] = static_cast<float>(a.max[i] + t * (b.max[i] - a.max[i]));
    }
    return r;
}

} // namespace corvane
