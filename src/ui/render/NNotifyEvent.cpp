#include "ui/render/NNotifyEvent.h"

#include <QCoreApplication>

namespace corvane::ui
{

QEvent::Type NNotifyEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void postNotification(QObject* receiver, int code, int32_t argument, int32_t value)
{
    if (receiver != nullptr)
    {
        QCoreApplication::postEvent(receiver, new NNotifyEvent(code, argument, value));
    }
}

} // namespace corvane::ui
