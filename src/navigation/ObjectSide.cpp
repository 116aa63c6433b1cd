/*
 * Decides on which side of the x = 0 midline a mesh lies, from the x extent of its vertices.
 * ObjectXExtent finds the extent, trimming small clusters of stray vertices that a wide empty gap
 * separates from the rest. ObjectSideOfExtent classifies that extent, and ObjectSideOf runs both
 * once and stores the side in the mesh.
 */
#include "navigation/ObjectSide.h"

#include "model/NMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace corvane
{

NObjectSide ObjectSideOfExtent(float x0, float x1)
{
    // Non-finite or reversed bounds give Neither.
    if (!std::isfinite(x0) || !std::isfinite(x1) || x1 < x0)
    {
        return NObjectSide::Neither;
    }
    const float width = x1 - x0;
    const float sum = x0 + x1;
    const bool oneSide = (x0 < 0.0f && x1 < 0.0f) || (x0 > 0.0f && x1 > 0.0f);
    // A straddling extent whose centre lies near the midline, measured against its width, is
    // Neither. For example, x0 = -1 and x1 = 3 give a sum of 2 against a width of 4, which is
    // Neither when kMidlineShare exceeds 0.5.
    if (!oneSide && std::fabs(sum) < kMidlineShare * width)
    {
        return NObjectSide::Neither;
    }
    // A zero-width extent at x = 0 gets past the test above, since 0 < 0 is false.
    if (!oneSide && sum == 0.0f)
    {
        return NObjectSide::Neither; // a point on the midline
    }
    // A centre far enough to negative x counts as right; everything else counts as left.
    return sum / 2.0f < -kMidlineShare / 2.0f * width ? NObjectSide::Right : NObjectSide::Left;
}

bool ObjectXExtent(const NMesh& mesh, float& x0, float& x1)
{
    // Two passes over the vertices and no allocation: a whole model's sides take a few
    // milliseconds.
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    size_t count = 0;
    for (const NVec3& p : mesh.positions)
    {
        if (std::isfinite(p.x))
        {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
            ++count;
        }
    }
    // With no finite vertex the result is false, and x0 and x1 are left as they were.
    if (count == 0)
    {
        return false;
    }
    x0 = lo;
    x1 = hi;
    const float extent = hi - lo;
    // A flat or overflowing extent cannot be binned, so the raw bounds stand.
    if (!(extent > 0.0f) || !std::isfinite(extent))
    {
        return true;
    }
    // Where the vertices lie along x, in kStrayBins equal steps: a run of empty steps
    // as long as kStrayGap of the extent is a gap.
    std::array<size_t, kStrayBins> bins{};
    const auto binOf = [&](float x)
    {
        const auto b = static_cast<size_t>((x - lo) / extent * static_cast<float>(kStrayBins));
        return std::min(b, kStrayBins - 1);
    };
    for (const NVec3& p : mesh.positions)
    {
        if (std::isfinite(p.x))
        {
            ++bins[binOf(p.x)];
        }
    }
    const auto gapBins = static_cast<size_t>(kStrayGap * static_cast<float>(kStrayBins));
    const auto strayLimit = static_cast<size_t>(kStrayShare * static_cast<float>(count));
    // The first kept step from below: after the last gap that only few vertices precede.
    size_t first = 0;
    size_t below = 0;
    size_t empty = 0;
    // The scan stops once more than strayLimit vertices lie below, so only a gap with few vertices
    // under it can move first upward.
    for (size_t b = 0; b < kStrayBins && below <= strayLimit; ++b)
    {
        if (bins[b] == 0)
        {
            ++empty;
            continue;
        }
        if (empty >= gapBins && below > 0 && below < strayLimit)
        {
            first = b;
        }
        empty = 0;
        below += bins[b];
    }
    size_t last = kStrayBins - 1;
    size_t above = 0;
    empty = 0;
    // The same scan from the top end sets last.
    for (size_t b = kStrayBins; b-- > 0 && above <= strayLimit;)
    {
        if (bins[b] == 0)
        {
            ++empty;
            continue;
        }
        if (empty >= gapBins && above > 0 && above < strayLimit)
        {
            last = b;
        }
        empty = 0;
        above += bins[b];
    }
    // When no gap trimmed either end, the first-pass bounds are kept.
    if (first == 0 && last == kStrayBins - 1)
    {
        return true;
    }
    // The bounds are recomputed over the kept bins only, so the stray vertices no longer count.
    x0 = std::numeric_limits<float>::infinity();
    x1 = -std::numeric_limits<float>::infinity();
    for (const NVec3& p : mesh.positions)
    {
        if (std::isfinite(p.x))
        {
            const size_t b = binOf(p.x);
            if (b >= first && b <= last)
            {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
            }
        }
    }
    return true;
}

NObjectSide ObjectSideOf(NMesh& mesh)
{
    // A negative side means it has not been worked out yet; the stored result spares later calls
    // the vertex passes.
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
