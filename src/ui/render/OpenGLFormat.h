#pragma once

namespace corvane::ui
{

// Every 3D window draws with the fixed-function pipeline and shares display lists and
// buffers with the others: ask for a compatibility-profile context with a depth buffer
// and share contexts application-wide. Must run before the application object exists.
void PrepareSharedOpenGL();

} // namespace corvane::ui
