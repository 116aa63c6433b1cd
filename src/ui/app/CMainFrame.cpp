#include "ui/app/CMainFrame.h"

#include "core/AppIdentity.h"
#include "core/ConfigKeys.h"
#include "core/Utf.h"
#include "core/WindowPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace corvane::ui
{

CMainFrame::CMainFrame(MainFrameContext context, QWidget* parent)
    : QMainWindow(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Corvane"));
}

void CMainFrame::trace(const char16_t* step) const
{
    m_context.tracer.Trace(step);
}

bool CMainFrame::create()
{
    trace(u"OnCreate Mtv...");
    const std::string roaming = "\nCurrent Roaming Path:\n" +
                                m_context.folders.UserDataFolder() +
                                "\nDefault Roaming Path:\n" +
                                m_context.folders.UserDataFolder(true);
    m_context.tracer.Trace(toUtf16(roaming));

    auto* placeholder = new QLabel(QStringLiteral("Corvane"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);

    auto& config = m_context.config;
    config.WriteText(config::kZOffset.section, config::kZOffset.key, config::kZOffset.defaultValue);
    restorePlacement();
    config.GetText(config::kVersion.section, config::kVersion.key, config::kVersion.defaultValue);
    trace(u"exit OnCreate Mtv...");
    return true;
}

void CMainFrame::restorePlacement()
{
    const auto& key = config::kPosition;
    const auto placement =
        ParseWindowPlacement(m_context.config.GetText(key.section, key.key, key.defaultValue));
    if (!placement)
    {
        // No or malformed placement: a comfortable size, centred on the work area.
        const QRect area = QGuiApplication::primaryScreen()
                               ? QGuiApplication::primaryScreen()->availableGeometry()
                               : QRect(0, 0, 1280, 800);
        const QSize size(area.width() * 4 / 5, area.height() * 4 / 5);
        setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
        return;
    }
    setGeometry(QRect(QPoint(placement->left, placement->top),
                      QPoint(placement->right - 1, placement->bottom - 1)));
    if (placement->showState == kShowMaximised)
    {
        setWindowState(Qt::WindowMaximized);
    }
}

void CMainFrame::savePlacement()
{
    WindowPlacement placement;
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.showState = isMaximized() ? kShowMaximised : (isMinimized() ? kShowMinimised
                                                                          : kShowNormal);
    placement.left = normal.left();
    placement.top = normal.top();
    placement.right = normal.right() + 1;
    placement.bottom = normal.bottom() + 1;
    const auto& key = config::kPosition;
    m_context.config.WriteText(key.section, key.key, FormatWindowPlacement(placement));
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    savePlacement();
    m_context.config.WriteText(config::kVersion.section, config::kVersion.key,
                               toUtf16(kVersionText));
    event->accept();
}

} // namespace corvane::ui
