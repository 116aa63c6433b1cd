#include "ui/library/DlgPageDict.h"

#include "core/ConfigKeys.h"
#include "core/NConfigStore.h"
#include "names/StringIds.h"
#include "render/InteractionCodes.h"
#include "ui/app/PanelIds.h"
#include "ui/library/NDictBar.h"
#include "ui/library/NDictPanel.h"
#include "ui/library/NPageSplitBar.h"
#include "ui/library/ViewTileSet.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/NMultiView.h"
#include "views/LibraryPageLayout.h"
#include "views/ViewFile.h"

#include <QApplication>
#include <QMenu>

#include <algorithm>

namespace corvane::ui
{

namespace
{
// The control id of the page's tile window.
constexpr int kTileWindowId = 222;

bool ReadLabels(const std::string& path, NViewState& view)
{
    // Only the labels are needed: no image is registered and no object states kept.
    ViewReadOptions options;
    options.objectCount = 0;
    return static_cast<bool>(LoadView(view, path, options));
}
} // namespace

DlgPageDict::DlgPageDict(LibraryPageContext context, QWidget* parent)
  : DlgPageBase(page::kDictionary, strings::kDictionary, refresh::kDictionary, parent)
  , m_context(std::move(context))
{
    setObjectName(QStringLiteral("DlgPageDict"));
    if (m_context.config != nullptr)
    {
        m_ratio =
          DictSplitFromSetting(m_context.config->GetInt(config::kSplitDictionary.section,
                                                        config::kSplitDictionary.key,
                                                        config::kSplitDictionary.defaultValue));
    }
    m_bar = new NDictBar(this);
    m_list = new NDictPanel(this);
    m_divider = new NPageSplitBar(this);
    m_grid = new NMultiView(this);
    m_grid->setObjectName(QStringLiteral("dictionaryGrid"));
    m_grid->setProperty(kControlIdProperty, kTileWindowId);
    m_grid->setModel(m_context.model);
    m_grid->setImageCaching(true);
    m_grid->setThumbnailsPerFrame(kTilesPerFrame);
    m_tiles = new ViewTileSet(m_grid, m_context, this);
    connect(m_bar, &NDictBar::letterChosen, this, &DlgPageDict::showLetter);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &DlgPageDict::findViews);
    connect(m_divider,
            &NPageSplitBar::dragged,
            this,
            [this](int top, bool) { setSplitRatio(height() > 0 ? double(top) / height() : 0.5); });
    connect(m_tiles, &ViewTileSet::loadingFinished, this, &DlgPageDict::matchesShown);
    connect(m_tiles, &ViewTileSet::filesChanged, this, &DlgPageDict::findViews);
    connect(m_tiles, &ViewTileSet::movedTo, this, &DlgPageDict::findViews);
    doLayout();
}

DlgPageDict::~DlgPageDict() = default;

void DlgPageDict::setSplitRatio(double ratio)
{
    m_ratio = std::clamp(ratio, 0.0, 1.0);
    doLayout();
}

void DlgPageDict::buildIndex()
{
    if (m_indexBuilt)
    {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const std::string& file : ListViewFilesDeep(m_context.localViewsFolder))
    {
        NViewState view;
        if (ReadLabels(file, view))
        {
            m_index.AddView(view);
        }
    }
    QApplication::restoreOverrideCursor();
    m_indexBuilt = true;
}

void DlgPageDict::showLetter(int letter)
{
    buildIndex();
    m_bar->setCurrentLetter(letter);
    m_list->setWords(m_index.WordsOfLetter(m_bar->currentLetter()));
    findViews();
}

void DlgPageDict::findViews()
{
    const std::vector<std::u16string> words = m_list->selectedWords();
    m_matches.clear();
    if (!words.empty())
    {
        for (const std::string& file : ListViewFilesDeep(m_context.localViewsFolder))
        {
            if (ViewFileMatches(file, words, ReadLabels))
            {
                m_matches.push_back(file);
            }
        }
    }
    m_tiles->setDocument(document());
    m_tiles->show(m_matches);
}

void DlgPageDict::UpdatePage(uint32_t)
{
    if (!m_indexBuilt)
    {
        showLetter(m_bar->currentLetter());
    }
}

void DlgPageDict::showEvent(QShowEvent* event)
{
    DlgPageBase::showEvent(event);
    if (!m_indexBuilt)
    {
        showLetter(m_bar->currentLetter());
    }
}

void DlgPageDict::resizeEvent(QResizeEvent* event)
{
    DlgPageBase::resizeEvent(event);
    doLayout();
}

void DlgPageDict::doLayout()
{
    const int w = width();
    const int h = height();
    const int barHeight = m_bar->heightForWidth(w);
    m_bar->setGeometry(0, 0, w, barHeight);
    const int listBottom =
      std::clamp(static_cast<int>(m_ratio * h), barHeight, std::max(h, barHeight));
    m_list->setGeometry(0, barHeight, w, listBottom - barHeight);
    const int dividerBottom =
      std::min(listBottom + NPageSplitBar::kHeight, std::max(h, listBottom));
    m_divider->setGeometry(0, listBottom, w, dividerBottom - listBottom);
    m_grid->setGeometry(0, dividerBottom, w, std::max(h - dividerBottom, 0));
}

bool DlgPageDict::event(QEvent* event)
{
    if (event->type() != NNotifyEvent::eventType())
    {
        return DlgPageBase::event(event);
    }
    const auto* note = static_cast<NNotifyEvent*>(event);
    switch (note->code())
    {
        case kNotifyThumbnailChanged:
            if (m_grid->currentThumbnail() == note->argument())
            {
                m_tiles->openTile(note->argument());
            }
            return true;
        case kNotifyThumbnailRightClick:
        {
            QMenu* menu = m_tiles->createContextMenu(this, note->value());
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(QPoint(unpackX(note->argument()), unpackY(note->argument())));
            return true;
        }
        default:
            return true;
    }
}

} // namespace corvane::ui
