#include "ui/render/OpenGLFormat.h"

#include <QCoreApplication>
#include <QSurfaceFormat>

namespace corvane::ui
{

void PrepareSharedOpenGL()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}

} // namespace corvane::ui
