#pragma once

#include "views/NDocumentObserver.h"

#include <QWidget>

#include <cstdint>

namespace corvane
{
class NDocument;
}

namespace corvane::ui
{

// A page of a side bar: its key (which names it to SelectPage), its caption (the tab
// text) and the refresh bits it owns. RefreshPage updates a visible page at once; a
// hidden page only remembers that it is stale and updates once when it is shown.
// A page watches the document: every change reaches it as the refresh bits the
// document maps the change flags to (RefreshMaskOf).
//
// The base class is the empty page the side bars hold until a page of its own
// replaces it; a page overrides UpdatePage to show the document's state.
class DlgPageBase
  : public QWidget
  , public NDocumentObserver
{
    Q_OBJECT

  public:
    DlgPageBase(uint32_t key, int captionId, uint32_t refreshBits, QWidget* parent = nullptr);
    ~DlgPageBase() override;

    uint32_t pageKey() const
    {
        return m_key;
    }
    QString caption() const;
    uint32_t refreshBits() const
    {
        return m_refreshBits;
    }
    // Refresh bits that arrived while the page was hidden.
    uint32_t staleBits() const
    {
        return m_stale;
    }

    // Watches the document (null: none) from now on.
    void setDocument(NDocument* document);
    NDocument* document() const
    {
        return m_document;
    }

    // The bits of mask this page owns: updates now when visible, else marks it stale.
    void RefreshPage(uint32_t mask);

    void DocumentChanged(uint32_t flags) override;

  signals:
    // After every update, with the bits it was for.
    void pageUpdated(uint32_t bits);

  protected:
    // Shows the document's state for the given refresh bits (all owned by this page).
    virtual void UpdatePage(uint32_t bits);
    void showEvent(QShowEvent* event) override;

  private:
    void runUpdate(uint32_t bits);

    uint32_t m_key;
    int m_captionId;
    uint32_t m_refreshBits;
    uint32_t m_stale = 0;
    NDocument* m_document = nullptr;
};

} // namespace corvane::ui
