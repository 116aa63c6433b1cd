#include "views/NCutPlanes.h"

namespace corvane
{

void NCutPlanes::Reset()
{
    *this = NCutPlanes();
}

void NCutPlanes::RecomputeDerived()
{
    if (planeMode == kModeOnePlane)
    {
        derived[0] = plane;
        activeCount = 1;
    }
    else if (planeMode == kModeSlab)
    {
        derived[0] = plane;
        derived[1] = plane;
        for (float& n : derived[1].normal)
        {
            n = -n;
        }
        const float half = thickness / 2.0f;
        for (NPlane& p : derived)
        {
            for (int i = 0; i < 3; ++i)
            {
                p.point[i] -= half * p.normal[i];
            }
        }
        activeCount = 2;
    }
}

} // namespace corvane
