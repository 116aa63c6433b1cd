#pragma once

#include "ui/library/LibraryPageContext.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class QTabBar;

namespace corvane
{
class NDocument;
class NTracer;
} // namespace corvane

namespace corvane::ui
{

class DlgPageBase;

// A side bar: an optional header bar on top, a tab strip with one tab per page below
// it and the pages filling the rest. Only the current page is visible; clicking a tab
// makes its page current, and the bar remembers the key of the current page. Pages are
// shown and hidden, never recreated.
class NSideBar : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kMaxPages = 10;

    // headerHeight: the height kept for a header bar (0: none until one is set).
    NSideBar(int headerHeight, QWidget* parent = nullptr);

    // Adds a page (taking it over) with a tab of its caption; false when the bar is full.
    bool AddPage(DlgPageBase* page);
    // Shows the page with that key, selects its tab and hides every other page;
    // false (and nothing changes) when no page has the key.
    bool SelectPage(uint32_t key);
    uint32_t currentKey() const
    {
        return m_currentKey;
    }
    DlgPageBase* page(uint32_t key) const;
    const std::vector<DlgPageBase*>& pages() const
    {
        return m_pages;
    }
    bool hasPages() const
    {
        return !m_pages.empty();
    }
    QTabBar* tabStrip() const
    {
        return m_tabs;
    }
    // Hides every page (the look-up panel shows instead); SelectPage shows one again.
    void HidePages();

    // Places a header widget (taken over) at the top, as high as its size hint asks,
    // or as the height kept for it when the bar has one.
    void setHeaderBar(QWidget* header);
    QWidget* headerBar() const
    {
        return m_header;
    }
    // The image of a page's tab, for when the shared image list provides them.
    void setTabIcon(uint32_t key, const QIcon& icon);

    // Tells every page to update the bits of mask it owns (at once when visible,
    // else when next shown).
    void RefreshPanels(uint32_t mask);
    // Every page watches the document from now on.
    void setDocument(NDocument* document);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void doLayout();
    int headerHeight() const;

    QPointer<QWidget> m_header;
    QTabBar* m_tabs = nullptr;
    std::vector<DlgPageBase*> m_pages;
    uint32_t m_currentKey = 0;
    int m_headerHeight;
    bool m_pagesHidden = false;
};

// The left bar: views, dictionary and look-up pages under a 30-pixel header for the
// left header bar.
class NLeftBar : public NSideBar
{
    Q_OBJECT

  public:
    static constexpr int kHeaderHeight = 30;

    explicit NLeftBar(QWidget* parent = nullptr);
    // Creates its pages, tracing each step; the library pages get the context.
    void createPages(const NTracer& tracer, const LibraryPageContext& context = {});
};

// The right bar: structure tree and dissection pages, no header.
class NRightBar : public NSideBar
{
    Q_OBJECT

  public:
    explicit NRightBar(QWidget* parent = nullptr);
    void createPages(const NTracer& tracer);
};

} // namespace corvane::ui
