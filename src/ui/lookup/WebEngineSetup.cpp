/*
 * Switches off the embedded browser's sandbox when the process runs as root, unless the user has
 * already set the variable that controls it.
 */
#include "ui/lookup/WebEngineSetup.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace corvane::ui
{

void PrepareWebEngine()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArray("1"));
    }
}

} // namespace corvane::ui
