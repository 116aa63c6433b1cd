#include "ui/app/DlgPageBase.h"

#include "names/UiStrings.h"
#include "views/NDocument.h"

#include <QShowEvent>

namespace corvane::ui
{

DlgPageBase::DlgPageBase(uint32_t key, int captionId, uint32_t refreshBits, QWidget* parent)
  : QWidget(parent)
  , m_key(key)
  , m_captionId(captionId)
  , m_refreshBits(refreshBits)
{
    setObjectName(QStringLiteral("DlgPageBase"));
    setProperty("pageKey", static_cast<uint>(key));
}

DlgPageBase::~DlgPageBase()
{
    setDocument(nullptr);
}

QString DlgPageBase::caption() const
{
    if (m_captionId < 0)
    {
        return {};
    }
    const std::u16string_view text = LString(m_captionId);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

void DlgPageBase::setDocument(NDocument* document)
{
    if (m_document != nullptr)
    {
        m_document->RemoveObserver(this);
    }
    m_document = document;
    if (m_document != nullptr)
    {
        m_document->AddObserver(this);
    }
}

void DlgPageBase::RefreshPage(uint32_t mask)
{
    const uint32_t bits = mask & m_refreshBits;
    if (bits == 0)
    {
        return;
    }
    if (isVisible())
    {
        runUpdate(bits);
    }
    else
    {
        m_stale |= bits;
    }
}

void DlgPageBase::DocumentChanged(uint32_t flags)
{
    RefreshPage(RefreshMaskOf(flags));
}

void DlgPageBase::UpdatePage(uint32_t)
{
}

void DlgPageBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_stale != 0)
    {
        const uint32_t bits = m_stale;
        m_stale = 0;
        runUpdate(bits);
    }
}

void DlgPageBase::runUpdate(uint32_t bits)
{
    UpdatePage(bits);
    emit pageUpdated(bits);
}

} // namespace corvane::ui
