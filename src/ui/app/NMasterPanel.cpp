/*
 * Lays out two nested panels by hand. NMasterPanel puts the header at the top, as high as its size
 * hint, and gives the rest to NMainPanel. NMainPanel asks LayoutMainPanel for the rectangles of
 * the main view, the divider and the right bar, from its size, its split and whether the right bar
 * shows. Every setter and every resize lays the panel out again. Divider drags arrive as an
 * NNotifyEvent that carries a packed screen point and set the split; every other notification goes
 * on to the top-level window.
 */
#include "ui/app/NMasterPanel.h"

#include "ui/app/NDivBar.h"
#include "ui/app/NSideBar.h"
#include "ui/app/PanelIds.h"
#include "ui/render/NNotifyEvent.h"
#include "views/MainNotifications.h"
#include "views/PanelLayout.h"

#include <QApplication>
#include <QResizeEvent>

namespace corvane::ui
{

namespace
{
void place(QWidget* widget, const PanelRect& rect)
{
    // The main view and the header are held in QPointers, which become null when the widget is
    // destroyed or was never set.
    if (widget != nullptr)
    {
        widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
    }
}
} // namespace

NMainPanel::NMainPanel(QWidget* parent)
  : QWidget(parent)
{
    NameControl(this, "NMainPanel", kIdMainPanel);
    m_divider = new NDivBar(this);
    m_rightBar = new NRightBar(this);
}

void NMainPanel::setMainView(QWidget* view)
{
    m_view = view;
    if (m_view != nullptr)
    {
        m_view->setParent(this);
        // Puts the view at the bottom of the stacking order, so the divider and the right bar draw
        // over it wherever they overlap.
        m_view->lower();
        m_view->show();
    }
    DoLayout();
}

void NMainPanel::setSplit(double split)
{
    m_split = split;
    DoLayout();
}

void NMainPanel::setRightBarSwitch(bool on)
{
    m_rightBarSwitch = on;
    DoLayout();
}

bool NMainPanel::rightBarShown() const
{
    // The bar needs both its switch and at least one page, so an empty right bar stays hidden even
    // while the switch is on.
    return m_rightBarSwitch && m_rightBar->hasPages();
}

void NMainPanel::DoLayout()
{
    const bool shown = rightBarShown();
    const MainPanelLayout layout = LayoutMainPanel(width(), height(), m_split, shown);
    place(m_view, layout.mainView);
    place(m_divider, layout.divider);
    place(m_rightBar, layout.rightBar);
    // The divider and the bar get their geometry even while hidden; this only decides whether they
    // are seen.
    m_divider->setVisible(shown);
    m_rightBar->setVisible(shown);
}

void NMainPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DoLayout();
}

bool NMainPanel::event(QEvent* event)
{
    if (event->type() != NNotifyEvent::eventType())
    {
        return QWidget::event(event);
    }
    const auto* note = static_cast<NNotifyEvent*>(event);
    if (note->code() == kNotifyDivider)
    {
        // The argument packs a global screen point; mapping it into panel coordinates gives the x
        // position that MainPanelSplitAt works from.
        const QPoint at =
          mapFromGlobal(QPoint(unpackX(note->argument()), unpackY(note->argument())));
        m_split = MainPanelSplitAt(at.x(), width(), rightBarShown());
        DoLayout();
        return true;
    }
    // Whatever else the pages of the right bar post goes on to the main window.
    postNotification(window(), note->code(), note->argument(), note->value());
    // The event counts as handled on both paths, so QWidget::event never sees a notification.
    return true;
}

NMasterPanel::NMasterPanel(QWidget* parent)
  : QWidget(parent)
{
    NameControl(this, "NMasterPanel", kIdMasterPanel);
    m_mainPanel = new NMainPanel(this);
}

void NMasterPanel::setHeaderBar(QWidget* header)
{
    // Deleting null does nothing, so a header that is already gone, or none at all, is fine here.
    delete m_header;
    m_header = header;
    if (m_header != nullptr)
    {
        m_header->setParent(this);
        m_header->setVisible(m_headerVisible);
    }
    DoLayout();
}

void NMasterPanel::setHeaderVisible(bool visible)
{
    m_headerVisible = visible;
    if (m_header != nullptr)
    {
        m_header->setVisible(visible);
    }
    DoLayout();
}

void NMasterPanel::DoLayout()
{
    int top = 0;
    if (m_header != nullptr && m_headerVisible)
    {
        top = m_header->sizeHint().height();
        m_header->setGeometry(0, 0, width(), top);
    }
    // std::max keeps the height at 0 instead of negative when the panel is shorter than the
    // header.
    m_mainPanel->setGeometry(0, top, width(), std::max(height() - top, 0));
}

void NMasterPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DoLayout();
}

} // namespace corvane::ui
