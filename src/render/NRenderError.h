#pragma once

#include <cstdint>

namespace corvane
{

// Places where the renderer records a failure in the render error code.
enum RenderPlace : uint32_t
{
    kPlaceFrameStart = 1, // OpenGL error pending at the start of a frame
    kPlacePresent = 102,  // presenting the back buffer failed
    kPlaceNoDeviceContext = 104,
    kPlacePixelFormatSet = 105,
    kPlaceContextCreate = 106,
    kPlaceContextCurrentNew = 107,
    kPlaceAfterCreate = 108, // OpenGL error right after context creation
    kPlaceNoPixelFormat = 109,
    kPlaceMakeCurrent = 110,   // making the context current failed
    kPlaceAfterViewport = 200, // OpenGL error after drawing a viewport
};

// The program-wide render error code: 0 while healthy, otherwise
// (OpenGL error << 16) | place, or a bare place code for context failures. Only the
// first error of a run of frames is kept; while it is set, frames draw nothing.
class NRenderError
{
  public:
    static uint32_t Code();
    static bool IsSet()
    {
        return Code() != 0;
    }
    // Records (glError << 16) | place unless an error is already recorded; glError 0
    // records nothing.
    static void RecordGlError(uint32_t glError, uint32_t place);
    // Records a context failure (bare place code) unless one is already recorded.
    static void RecordPlace(uint32_t place);
    // A window creation stores its result: 0 on success clears the code.
    static void SetCreationResult(uint32_t code);
    static uint32_t PlaceOf(uint32_t code)
    {
        return code & 0xFFFFu;
    }
    static uint32_t GlErrorOf(uint32_t code)
    {
        return code >> 16;
    }
};

} // namespace corvane
