/*
 * Implements the side bars. NSideBar holds a tab strip and a list of pages parented to it; both
 * are appended in the same order, so tab i always stands for m_pages[i]. A tab click and a
 * SelectPage call take the same path: hide the other pages, lay out, then show the chosen page.
 * doLayout stacks the header, the strip and the pages from top to bottom, and runs after every
 * resize, added page, selection and header change. NLeftBar and NRightBar differ only in the
 * header height they keep and in the pages their createPages adds, tracing each step.
 */
#include "ui/app/NSideBar.h"

#include "core/NTracer.h"
#include "names/StringIds.h"
#include "ui/app/DlgPageBase.h"
#include "ui/app/PanelIds.h"
#include "ui/library/DlgPageDict.h"
#include "ui/library/DlgPageViews3.h"
#include "ui/lookup/DlgPageLookup.h"
#include "ui/navigation/DlgPageDissect.h"
#include "ui/navigation/DlgPageQuiz.h"
#include "ui/navigation/DlgPageTree.h"

#include <QTabBar>

#include <algorithm>

namespace corvane::ui
{

namespace
{
// The tab strip is 2 pixels wider than the bar, and the pages start 2 pixels below it.
constexpr int kTabStripExtra = 2;
constexpr int kPageGap = 2;
} // namespace

NSideBar::NSideBar(int headerHeight, QWidget* parent)
  : QWidget(parent)
  , m_headerHeight(headerHeight)
{
    m_tabs = new QTabBar(this);
    NameControl(m_tabs, "tabStrip", kIdTabStrip);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setIconSize(QSize(16, 16));
    // A narrow bar shortens the captions rather than hiding tabs behind scroll arrows;
    // each tab's picture and its tooltip still name the page.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideRight);
    connect(m_tabs,
            &QTabBar::tabBarClicked,
            this,
            [this](int index)
            {
                // The index is -1 when the click hits no tab, which this range check drops.
                if (index >= 0 && index < static_cast<int>(m_pages.size()))
                {
                    // Going through SelectPage means a click also records the current key and
                    // hides the other pages.
                    SelectPage(m_pages[static_cast<size_t>(index)]->pageKey());
                }
            });
}

bool NSideBar::AddPage(DlgPageBase* page)
{
    // A null page, or a bar that already holds kMaxPages (10), leaves everything unchanged.
    if (page == nullptr || m_pages.size() >= kMaxPages)
    {
        return false;
    }
    // As a child the page is deleted with the bar; it stays hidden until SelectPage chooses it.
    page->setParent(this);
    page->hide();
    m_pages.push_back(page);
    const int tab = m_tabs->addTab(page->caption());
    // The tooltip keeps the caption, so the tab still names its page after doLayout blanks the tab
    // texts.
    m_tabs->setTabToolTip(tab, page->caption());
    doLayout();
    return true;
}

DlgPageBase* NSideBar::page(uint32_t key) const
{
    // A linear search that returns the first page with the key.
    const auto found = std::find_if(
      m_pages.begin(), m_pages.end(), [key](const DlgPageBase* p) { return p->pageKey() == key; });
    return found != m_pages.end() ? *found : nullptr;
}

bool NSideBar::SelectPage(uint32_t key)
{
    DlgPageBase* chosen = page(key);
    if (chosen == nullptr)
    {
        return false;
    }
    m_currentKey = key;
    m_pagesHidden = false;
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        if (m_pages[i] == chosen)
        {
            // Blocks the strip's signals, such as currentChanged, while the index is set from
            // code.
            const QSignalBlocker quiet(m_tabs);
            m_tabs->setCurrentIndex(static_cast<int>(i));
        }
        else
        {
            m_pages[i]->hide();
        }
    }
    // Laying out before show means the page first appears at its final geometry.
    doLayout();
    chosen->show();
    return true;
}

void NSideBar::HidePages()
{
    m_pagesHidden = true;
    for (DlgPageBase* p : m_pages)
    {
        p->hide();
    }
}

void NSideBar::setHeaderBar(QWidget* header)
{
    delete m_header;
    m_header = header;
    if (m_header != nullptr)
    {
        m_header->setParent(this);
        m_header->show();
    }
    doLayout();
}

void NSideBar::setTabIcon(uint32_t key, const QIcon& icon)
{
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        if (m_pages[i]->pageKey() == key)
        {
            // Every page with this key gets the icon, not just the first one.
            m_tabs->setTabIcon(static_cast<int>(i), icon);
        }
    }
}

void NSideBar::RefreshPanels(uint32_t mask)
{
    for (DlgPageBase* p : m_pages)
    {
        // Each page picks the bits of the mask that concern it, as listed in PanelIds.h; other
        // bits are ignored.
        p->RefreshPage(mask);
    }
}

void NSideBar::setDocument(NDocument* document)
{
    for (DlgPageBase* p : m_pages)
    {
        p->setDocument(document);
    }
}

int NSideBar::headerHeight() const
{
    // A positive kept height wins over the header's size hint: the left bar keeps 30 pixels
    // whatever its header asks for.
    if (m_headerHeight > 0)
    {
        return m_headerHeight;
    }
    return m_header != nullptr ? m_header->sizeHint().height() : 0;
}

void NSideBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    doLayout();
}

void NSideBar::doLayout()
{
    const int top = headerHeight();
    if (m_header != nullptr)
    {
        m_header->setGeometry(0, 0, width(), top);
    }
    // Too narrow for every caption: the tabs show their pictures alone, and each tooltip
    // still names its page, so no page hides behind the strip's scroll buttons.
    for (size_t i = 0; i < m_pages.size(); ++i)
    {
        // The captions are put back first, so a bar that has been widened shows them again after
        // they were blanked.
        m_tabs->setTabText(static_cast<int>(i), m_pages[i]->caption());
    }
    // For a bar 200 pixels wide, a strip that asks for 230 pixels is more than 202, so every tab
    // drops its text.
    if (m_tabs->sizeHint().width() > width() + kTabStripExtra)
    {
        for (int i = 0; i < m_tabs->count(); ++i)
        {
            m_tabs->setTabText(i, QString());
        }
    }
    const int tabHeight = m_tabs->sizeHint().height();
    m_tabs->setGeometry(0, top, width() + kTabStripExtra, tabHeight);
    const int pagesTop = top + tabHeight + kPageGap;
    // With a height of 500, a header of 30 and a strip of 24, the pages start at 56 and are 444
    // high; std::max keeps the height from going negative.
    const int pagesHeight = std::max(height() - pagesTop, 0);
    for (DlgPageBase* p : m_pages)
    {
        // Hidden pages get the same geometry too, so selecting one later needs no new layout.
        p->setGeometry(0, pagesTop, width(), pagesHeight);
    }
}

NLeftBar::NLeftBar(QWidget* parent)
  : NSideBar(kHeaderHeight, parent)
{
    NameControl(this, "NLeftBar", kIdSideBar);
}

void NLeftBar::createPages(const NTracer& tracer, const LibraryPageContext& context)
{
    tracer.Trace(u"OnCreate LeftBar ");
    tracer.Trace(u"Create create page PREVIEW");
    // Only the views and dictionary pages receive the library context.
    AddPage(new DlgPageViews3(context));
    tracer.Trace(u"Create create page DICT");
    AddPage(new DlgPageDict(context));
    AddPage(new DlgPageLookup());
    AddPage(new DlgPageQuiz);
    tracer.Trace(u"OnCreate LEFT BAR Done");
}

NRightBar::NRightBar(QWidget* parent)
  : NSideBar(0, parent)
{
    NameControl(this, "NRightBar", kIdSideBar);
}

void NRightBar::createPages(const NTracer& tracer)
{
    tracer.Trace(u"OnCreate RightBar ");
    tracer.Trace(u"Create PAGE TREE Start");
    AddPage(new DlgPageTree);
    tracer.Trace(u"Create PAGE DISSECT Start");
    AddPage(new DlgPageDissect);
    tracer.Trace(u"Create RIGHT BAR DONE");
    // The tree page is current from the start; selecting it after both pages are added hides the
    // dissection page.
    SelectPage(page::kTree);
}

} // namespace corvane::ui
