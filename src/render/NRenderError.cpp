#include "render/NRenderError.h"

namespace corvane
{

namespace
{
uint32_t g_code = 0;
}

uint32_t NRenderError::Code()
{
    return g_code;
}

void NRenderError::RecordGlError(uint32_t glError, uint32_t place)
{
    if (glError != 0 && g_code == 0)
    {
        g_code = (glError << 16) | place;
    }
}

void NRenderError::RecordPlace(uint32_t place)
{
    if (g_code == 0)
    {
        g_code = place;
    }
}

void NRenderError::SetCreationResult(uint32_t code)
{
    g_code = code;
}

} // namespace corvane
