#include "app/Commands.h"

#include <cstdio>

namespace corvane::app
{

// Not built yet: this mode arrives with its subsystem.
int runExportObjects()
{
    std::fprintf(stderr, "corvane: this mode is not available in this build\n");
    return 1;
}

} // namespace corvane::app
