#include "ui/library/DlgPageViews3.h"

#include "core/ConfigKeys.h"
#include "core/NConfigStore.h"
#include "names/StringIds.h"
#include "render/InteractionCodes.h"
#include "ui/app/PanelIds.h"
#include "ui/library/NPageSplitBar.h"
#include "ui/library/ViewTileSet.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/NMultiView.h"
#include "views/LibraryPageLayout.h"
#include "views/MainNotifications.h"

#include <QMenu>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace corvane::ui
{

std::vector<std::string> ListViewFiles(const std::string& folder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    const std::filesystem::path root(std::u8string(folder.begin(), folder.end()));
    std::filesystem::directory_iterator it(root, error);
    for (const auto end = std::filesystem::directory_iterator(); !error && it != end;
         it.increment(error))
    {
        std::error_code kindError;
        if (!it->is_regular_file(kindError))
        {
            continue;
        }
        std::u8string extension = it->path().extension().u8string();
        std::ranges::transform(extension,
                               extension.begin(),
                               [](char8_t c)
                               { return c >= u8'A' && c <= u8'Z' ? char8_t(c + 32) : c; });
        if (extension == u8".set")
        {
            found.push_back(it->path());
        }
    }
    std::ranges::sort(found);
    std::vector<std::string> files;
    for (const auto& path : found)
    {
        const std::u8string text = path.u8string();
        files.emplace_back(text.begin(), text.end());
    }
    return files;
}

DlgPageViews3::DlgPageViews3(LibraryPageContext context, QWidget* parent)
  : DlgPageBase(page::kViews, strings::kPreview, refresh::kViews, parent)
  , m_context(std::move(context))
{
    setObjectName(QStringLiteral("DlgPageViews3"));
    m_bar = new NPageSplitBar(this);
    m_grid = new NMultiView(this);
    m_grid->setObjectName(QStringLiteral("viewsGrid"));
    m_grid->setModel(m_context.model);
    m_grid->setImageCaching(true);
    m_grid->setThumbnailsPerFrame(kTilesPerFrame);
    m_tiles = new ViewTileSet(m_grid, m_context, this);
    m_folder = m_context.localViewsFolder;
    connect(m_bar,
            &NPageSplitBar::dragged,
            this,
            [this](int top, bool) { setSplitRatio(ViewsPageRatioAt(top, height())); });
    connect(m_tiles, &ViewTileSet::loadingFinished, this, &DlgPageViews3::folderShown);
    connect(m_tiles, &ViewTileSet::filesChanged, this, &DlgPageViews3::refill);
    connect(m_tiles,
            &ViewTileSet::movedTo,
            this,
            [this](const std::string& folder) { showFolder(folder); });
    doLayout();
}

DlgPageViews3::~DlgPageViews3()
{
    if (m_context.config != nullptr)
    {
        m_context.config->WriteInt(config::kSplitViews.section,
                                   config::kSplitViews.key,
                                   static_cast<uint32_t>(std::lround(m_ratio * 100000.0)));
    }
}

void DlgPageViews3::setFolderTree(QWidget* tree)
{
    if (m_tree == tree)
    {
        return;
    }
    delete m_tree;
    m_tree = tree;
    if (m_tree != nullptr)
    {
        m_tree->setParent(this);
        m_tree->show();
    }
    doLayout();
}

void DlgPageViews3::setSplitRatio(double ratio)
{
    m_ratio = std::clamp(ratio, 0.0, 1.0);
    doLayout();
}

void DlgPageViews3::showFolder(const std::string& absoluteFolderPath)
{
    m_folder = absoluteFolderPath;
    m_filled = true;
    refill();
}

void DlgPageViews3::refill()
{
    m_tiles->setDocument(document());
    m_tiles->show(ListViewFiles(m_folder));
}

int DlgPageViews3::tileCount() const
{
    return m_tiles->count();
}

bool DlgPageViews3::isLoading() const
{
    return m_tiles->isLoading();
}

std::vector<NViewState> DlgPageViews3::views() const
{
    return m_tiles->loadedViews();
}

void DlgPageViews3::UpdatePage(uint32_t)
{
    m_filled = true;
    refill();
}

void DlgPageViews3::showEvent(QShowEvent* event)
{
    DlgPageBase::showEvent(event);
    if (!m_filled)
    {
        m_filled = true;
        refill();
    }
}

void DlgPageViews3::resizeEvent(QResizeEvent* event)
{
    DlgPageBase::resizeEvent(event);
    doLayout();
}

void DlgPageViews3::doLayout()
{
    const bool hasTree = m_tree != nullptr;
    const ViewsPageLayout layout =
      hasTree ? LayoutViewsPage(height(), m_ratio) : ViewsPageLayout{ false, 0, 0, height() };
    if (hasTree)
    {
        m_tree->setVisible(layout.treeShown);
        m_tree->setGeometry(0, 0, width(), std::max(layout.treeHeight, 0));
    }
    // The bar fills the gap between tree and grid, and stays grabbable when the tree is
    // hidden so that it can be dragged open again.
    m_bar->setVisible(hasTree);
    const int barTop = layout.treeShown ? layout.treeHeight : 0;
    const int gridTop = layout.treeShown ? std::max(layout.gridTop, barTop + 1) : 0;
    m_bar->setGeometry(0, barTop, width(), layout.treeShown ? gridTop - barTop : 2);
    const int top = hasTree && !layout.treeShown ? 2 : gridTop;
    m_grid->setGeometry(0, top, width(), std::max(height() - top, 0));
}

bool DlgPageViews3::event(QEvent* event)
{
    if (event->type() != NNotifyEvent::eventType())
    {
        return DlgPageBase::event(event);
    }
    const auto* note = static_cast<NNotifyEvent*>(event);
    switch (note->code())
    {
        case kNotifyThumbnailChanged:
            // A plain click leaves one tile selected: its view opens. Ctrl and Shift
            // clicks only gather tiles for the menu.
            if (m_grid->currentThumbnail() == note->argument())
            {
                m_tiles->openTile(note->argument());
                postNotification(
                  window(), kNotifyStatusPosition, 0, (note->argument() + 1) | (tileCount() << 16));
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
