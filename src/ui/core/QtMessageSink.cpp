#include "ui/core/QtMessageSink.h"

#include "core/AppIdentity.h"

#include <QMessageBox>

namespace corvane::ui
{

void QtMessageSink::ShowMessage(std::u16string_view text, Kind kind)
{
    const QString message =
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const QString title = QString::fromUtf8(kApplicationName);
    switch (kind)
    {
    case Kind::Error:
        QMessageBox::critical(m_parent, title, message);
        break;
    case Kind::Warning:
        QMessageBox::warning(m_parent, title, message);
        break;
    case Kind::Information:
        QMessageBox::information(m_parent, title, message);
        break;
    }
}

} // namespace corvane::ui
