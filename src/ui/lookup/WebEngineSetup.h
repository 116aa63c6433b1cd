#pragma once

namespace corvane::ui
{

// What the embedded browser needs before the application object exists: run as root
// (containers, CI) its sandbox cannot start, so it is switched off for that case only,
// and never when the user has set the variable already.
void PrepareWebEngine();

} // namespace corvane::ui
