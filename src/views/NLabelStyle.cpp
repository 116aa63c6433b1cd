#include "views/NLabelStyle.h"

namespace corvane
{

void NLabelStyle::InvalidateMeasurements()
{
    lineHeightCache = -1.0f;
    lineWidthCache.clear();
    boxValid = false;
}

} // namespace corvane
