#pragma once

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;

namespace corvane::ui
{

// Every 3D window draws with the fixed-function pipeline and shares display lists and
// buffers with the others: ask for a compatibility-profile context with a depth buffer
// and share contexts application-wide. Must run before the application object exists.
void PrepareSharedOpenGL();

// What a context without a window of its own draws with.
enum class OffscreenContextResult
{
    Ready,
    NoContext,  // the driver refused the context
    NotCurrent, // the context exists but cannot be made current on a hidden surface
};

// Creates a context of the application's share group (or a lone one when contexts
// are not shared) on a hidden surface and makes it current. On failure both are
// reset.
OffscreenContextResult CreateOffscreenContext(std::unique_ptr<QOpenGLContext>& context,
                                              std::unique_ptr<QOffscreenSurface>& surface);

} // namespace corvane::ui
