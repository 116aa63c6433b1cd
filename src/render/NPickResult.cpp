#include "render/NPickResult.h"

namespace corvane
{

ObjectHit NearestObjectHit(std::span<const uint32_t> buffer, int hitCount, int objectCount)
{
    ObjectHit best;
    size_t pos = 0;
    for (int record = 0; record < hitCount; ++record)
    {
        if (pos + 3 > buffer.size())
        {
            break;
        }
        const uint32_t names = buffer[pos];
        const uint32_t minDepth = buffer[pos + 1];
        pos += 3;
        if (names > buffer.size() - pos)
        {
            break;
        }
        for (uint32_t k = 0; k < names; ++k)
        {
            const int32_t name = static_cast<int32_t>(buffer[pos + k]);
            if (name > 0 && name <= objectCount && minDepth < best.rawDepth)
            {
                best.rawDepth = minDepth;
                best.index = name - 1;
            }
        }
        pos += names;
    }
    if (best.index >= 0)
    {
        best.depth = static_cast<float>(static_cast<double>(best.rawDepth) / 4294967296.0);
    }
    return best;
}

float LabelCompetingValue(uint32_t styleFlags, float labelDepth)
{
    if (styleFlags & (0x10u | 0x40u))
    {
        return -1.0f;
    }
    return -labelDepth;
}

NPickResult CombinePick(const ObjectHit& object, int labelIndex, float labelValue)
{
    const float objectDepth = object.index >= 0 ? object.depth : 1.0f;
    if (labelIndex >= 0 && labelValue <= objectDepth)
    {
        return { NPickResult::kLabel, labelIndex, labelValue };
    }
    if (object.index >= 0)
    {
        return { NPickResult::kObject, object.index, object.depth };
    }
    return {};
}

PickRegion PickRegionFor(int x0, int y0, int x1, int y1, int viewportHeight)
{
    const int cx = x0 + (x1 - x0) / 2;
    const int cy = viewportHeight - (y1 - y0) / 2 - y0;
    return { static_cast<double>(cx),
             static_cast<double>(cy),
             static_cast<double>(x1 - x0),
             static_cast<double>(y1 - y0) };
}

} // namespace corvane
