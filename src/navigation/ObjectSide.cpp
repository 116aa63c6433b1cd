#include "navigation/ObjectSide.h"

#include "model/NMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane
{

NObjectSide ObjectSideOfExtent(float x0, float x1)
{
    if (!std::isfinite(x0) || !std::isfinite(x1) || x1 < x0)
    {
        return NObjectSide::Neither;
    }
    const float width = x1 - x0;
    const float sum = x0 + x1;
    const bool oneSide = (x0 < 0.0f && x1 < 0.0f) || (x0 > 0.0f && x1 > 0.0f);
    if (!oneSide && std::fabs(sum) < kMidlineShare * width)
    {
        return NObjectSide::Neither;
    }
    if (!oneSide && sum == 0.0f)
    {
        return NObjectSide::Neither; // a point on the midline
    }
    return sum / 2.0f < -kMidlineShare / 2.0f * width ? NObjectSide::Right : NObjectSide::Left;
}

bool ObjectXExtent(const NMesh& mesh, float& x0, float& x1)
{
    const size_t n = mesh.positions.size();
    if (n == 0)
    {
        return false;
    }
    std::vector<float> xs;
    xs.reserve(n);
    for (const NVec3& p : mesh.positions)
    {
        if (std::isfinite(p.x))
        {
            xs.push_back(p.x);
        }
    }
    if (xs.empty())
    {
        return false;
    }
    const size_t count = xs.size();
    // Only the stray candidates need sorting: the lowest and highest share of the values.
    const size_t tail = static_cast<size_t>(kStrayShare * static_cast<float>(count));
    if (tail == 0 || 2 * tail + 2 > count)
    {
        const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
        x0 = *lo;
        x1 = *hi;
        return true;
    }
    // Lowest tail + 1 values sorted at the front, highest tail + 1 at the back.
    std::nth_element(xs.begin(), xs.begin() + static_cast<ptrdiff_t>(tail), xs.end());
    std::sort(xs.begin(), xs.begin() + static_cast<ptrdiff_t>(tail) + 1);
    const auto back = xs.end() - static_cast<ptrdiff_t>(tail) - 1;
    std::nth_element(xs.begin() + static_cast<ptrdiff_t>(tail) + 1, back, xs.end());
    std::sort(back, xs.end());
    const float gap = kStrayGap * (xs[count - 1] - xs[0]);
    size_t first = 0;
    for (size_t i = 0; i < tail; ++i)
    {
        if (xs[i + 1] - xs[i] > gap)
        {
            first = i + 1;
        }
    }
    size_t last = count - 1;
    for (size_t i = count - 1; i > count - 1 - tail; --i)
    {
        if (xs[i] - xs[i - 1] > gap)
        {
            last = i - 1;
        }
    }
    x0 = xs[first];
    x1 = xs[last];
    return true;
}

NObjectSide ObjectSideOf(NMesh& mesh)
{
    if (mesh.side < 0)
    {
        float x0 = 0.0f;
        float x1 = 0.0f;
        const NObjectSide side =
          ObjectXExtent(mesh, x0, x1) ? ObjectSideOfExtent(x0, x1) : NObjectSide::Neither;
        mesh.side = static_cast<int8_t>(side);
    }
    return static_cast<NObjectSide>(mesh.side);
}

} // namespace corvane
