/*
 * Implements the dissection page. A level list sits above a scroll area that holds an
 * NDissectGrid, and each tile draws its own NScene derived from the document's current scene.
 * build computes the tiles, the level counts and one scene per tile from the document, the model's
 * systems and the level; it then lays out the grid, resets the scroll, sets the marks and posts
 * the count report. The page records what it built from, so showEvent and UpdatePage rebuild only
 * when that changed and otherwise just refresh the marks. Clicks and right-clicks arrive as
 * notification events on the scroll viewport and become switch-item notifications or a tile menu.
 */
#include "ui/navigation/DlgPageDissect.h"

#include "core/ConfigKeys.h"
#include "core/NConfigStore.h"
#include "model/NModel.h"
#include "names/NameSettings.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "navigation/DissectionRequest.h"
#include "render/InteractionCodes.h"
#include "ui/app/PanelIds.h"
#include "ui/core/UiText.h"
#include "ui/navigation/NDissectGrid.h"
#include "ui/render/NNotifyEvent.h"
#include "ui/views/CommandActions.h"
#include "views/MainNotifications.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cassert>

namespace corvane::ui
{

namespace
{
// Tiles are laid out in columns at least this wide (device-independent pixels).
constexpr int kMinTileWidth = 120;
// The status bar's right pane shows the count report.
constexpr int kCountReportSide = 1;
// Key flag of the viewport-click notification for Ctrl.
constexpr int32_t kKeyControl = 0x8;

// The refresh bits of this page: rebuild (or marks only) and back to the system level.
constexpr uint32_t kRefreshStep = 0x4000;
// UpdatePage tests this bit to drop back to the systems level and force a rebuild.
constexpr uint32_t kRefreshReset = 0x8000;
} // namespace

DlgPageDissect::DlgPageDissect(QWidget* parent)
  : DlgPageBase(page::kDissection, strings::kDissect, refresh::kDissection, parent)
{
    setObjectName(QStringLiteral("DlgPageDissect"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_levelList = new QComboBox(this);
    m_levelList->setObjectName(QStringLiteral("levelList"));
    layout->addWidget(m_levelList);
    // activated is emitted only for the user's choices, not for fillLevelList's changes. The level
    // comes from the item data, so list rows need not match level numbers.
    connect(m_levelList,
            &QComboBox::activated,
            this,
            [this](int index) { setLevel(m_levelList->itemData(index).toInt()); });

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("tileScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area does not resize the grid; layoutGrid sizes it, and can make it taller than the
    // viewport so the page scrolls.
    m_scroll->setWidgetResizable(false);
    layout->addWidget(m_scroll, 1);

    // The grid is created without a parent; setWidget gives it to the scroll area, and the
    // destructor deletes it explicitly.
    m_grid = new NDissectGrid;
    m_scroll->setWidget(m_grid);
    // The grid reports clicks to its parent, the scroll area's viewport: they are the
    // page's to handle.
    m_scroll->viewport()->installEventFilter(this);
    // Tiles that come into sight are drawn then; the others come from their images.
    connect(m_scroll->verticalScrollBar(),
            &QScrollBar::valueChanged,
            m_grid,
            qOverload<>(&QWidget::update));
}

DlgPageDissect::~DlgPageDissect()
{
    // The grid draws the tile scenes: it goes before them.
    delete m_grid;
    m_grid = nullptr;
}

void DlgPageDissect::setContext(NModel* model, const NConfigStore* config)
{
    m_model = model;
    m_config = config;
    m_grid->setModel(model);
    if (config != nullptr)
    {
        // Without a config, the grid keeps whatever colour shift it had.
        m_grid->setColourShift(static_cast<int>(
          config->GetInt(config::kShift.section, config::kShift.key, config::kShift.defaultValue)));
    }
    // The tiles depend on the model and the shift, so the next show or refresh rebuilds them.
    m_built = false;
}

const NDissectionTile& DlgPageDissect::tile(int i) const
{
    assert(i >= 0 && i < tileCount() && "DlgPageDissect::tile(): expected a tile index");
    return m_tiles[static_cast<size_t>(i)];
}

bool DlgPageDissect::translateTitles() const
{
    // With no config, titles stay untranslated.
    return m_config != nullptr &&
           ReadNameSetting(*m_config, NameSetting::GroupNames) == kNameSettingUserLanguage;
}

void DlgPageDissect::setLevel(int level)
{
    // Rejecting out-of-range levels keeps m_level a valid index into m_counts, which
    // sendCountReport reads without a check.
    if (level < 0 || level >= dissect::kLevelCount)
    {
        return;
    }
    m_level = level;
    m_built = false;
    // While the page is hidden, the rebuild waits for showEvent, which finds m_built false.
    if (isVisible())
    {
        build();
    }
}

void DlgPageDissect::namesChanged()
{
    // New titles need a full rebuild; marks alone would keep the old names.
    m_built = false;
    if (isVisible())
    {
        build();
    }
}

bool DlgPageDissect::builtForCurrentScene() const
{
    // The tiles count as stale when nothing was built, when the scene's list of loaded mesh
    // pointers differs from the one they were built from, or when the group-names setting has
    // flipped since.
    return m_built && document() != nullptr &&
           document()->CurrentScene().objects == m_builtObjects &&
           translateTitles() == m_builtTranslated;
}

void DlgPageDissect::build()
{
    NDocument* doc = document();
    if (doc == nullptr || m_model == nullptr)
    {
        return;
    }
    // One scene is made per tile, so the wait cursor covers the work. No path returns between here
    // and restoreOverrideCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const NScene& scene = doc->CurrentScene();
    const std::vector<int32_t>& groups = doc->GroupNumbers();
    m_builtTranslated = translateTitles();
    m_tiles = MakeDissectionTiles(scene, groups, m_model->Systems(), m_level, m_builtTranslated);
    // The per-level counts feed both the level list's texts and the count report.
    m_counts = DissectionLevelCounts(scene, groups);
    // The list is refilled on every build because its entries carry these counts.
    fillLevelList();

    std::vector<NScene*> scenes;
    std::vector<std::u16string> titles;
    // The grid lets go of the old scenes before they go.
    m_grid->setTiles({}, {});
    // The old scenes may be destroyed only now that the grid holds no pointers to them. In the
    // other order, the grid would keep dangling scenes.
    m_tileScenes.clear();
    for (const NDissectionTile& t : m_tiles)
    {
        // Each tile gets its own scene, owned by m_tileScenes and made from the current scene and
        // the tile's view. The grid receives only raw pointers.
        m_tileScenes.push_back(std::make_unique<NScene>(MakeTileScene(scene, t.view)));
        scenes.push_back(m_tileScenes.back().get());
        titles.push_back(t.title);
    }
    m_grid->setTiles(std::move(scenes), std::move(titles));
    // Recorded so builtForCurrentScene can tell when the loaded objects change.
    m_builtObjects = scene.objects;
    m_built = true;
    // The grid is sized before the scroll is reset, because its new height sets the scroll range.
    layoutGrid();
    m_scroll->verticalScrollBar()->setValue(0);
    refreshMarks();
    sendCountReport();
    QApplication::restoreOverrideCursor();
}

void DlgPageDissect::fillLevelList()
{
    // Blocked so that clearing and refilling the list emits no signals.
    const QSignalBlocker quiet(m_levelList);
    m_levelList->clear();
    for (const NLevelEntry& entry : DissectionLevelEntries(m_counts))
    {
        m_levelList->addItem(toQString(entry.text), entry.level);
        if (entry.level == m_level)
        {
            // The current entry is the one whose data equals m_level. If no entry has it, the list
            // stays on the first added entry.
            m_levelList->setCurrentIndex(m_levelList->count() - 1);
        }
    }
}

void DlgPageDissect::refreshMarks()
{
    // Marks are per tile, so they have to wait until tiles exist.
    if (document() == nullptr || !m_built)
    {
        return;
    }
    // One mark per tile, taken from the document's selection at the current level.
    m_grid->setMarks(DissectionMarks(
      document()->CurrentScene(), document()->GroupNumbers(), m_level, tileCount()));
}

void DlgPageDissect::sendCountReport()
{
    const int32_t items = m_counts[static_cast<size_t>(m_level)];
    // Items go in the high 16 bits and tiles in the low 16. For example, 300 items and 12 tiles
    // give (300 << 16) | 12 = 19660812. Counts above 65535 keep only their low 16 bits.
    const int32_t report = static_cast<int32_t>((static_cast<uint32_t>(items & 0xFFFF) << 16) |
                                                static_cast<uint32_t>(tileCount() & 0xFFFF));
    // Posted to the top-level window, whose status bar shows it in the right pane.
    postNotification(window(), kNotifyStatusPosition, kCountReportSide, report);
}

void DlgPageDissect::layoutGrid()
{
    const int width = m_scroll->viewport()->width();
    const int height = m_scroll->viewport()->height();
    const int count = tileCount();
    // With no width or no tiles, the grid just fills the viewport, and is never smaller than 1×1.
    if (width <= 0 || count == 0)
    {
        m_grid->resize(std::max(width, 1), std::max(height, 1));
        return;
    }
    // Columns of at least the minimum width; the grid is as high as the page, or, when
    // its rows of square tiles need more, that high (one pixel more, so the layout keeps
    // the rows) and the page scrolls.
    const int columns = std::max(1, width / kMinTileWidth);
    // Example: a width of 500 gives 4 columns of 125. Seven tiles need 2 rows, which is 250
    // pixels, so a 400-pixel viewport sets the height to 400. Twenty tiles need 5 rows, which is
    // 625 pixels, so the grid becomes 626 high and scrolls.
    const int cell = width / columns;
    const int rows = (count + columns - 1) / columns;
    const int needed = rows * cell;
    m_grid->resize(width, needed <= height ? height : needed + 1);
    // One arrow step scrolls a quarter of a tile; with 125-pixel cells that is 31 pixels.
    m_scroll->verticalScrollBar()->setSingleStep(cell / 4);
}

void DlgPageDissect::UpdatePage(uint32_t bits)
{
    // Dropping the build makes the check below rebuild at the systems level.
    if (bits & kRefreshReset)
    {
        m_level = dissect::kSystems;
        m_built = false;
    }
    // A rebuild also sets the marks. When the tiles are current, only the marks follow the
    // selection.
    if (!builtForCurrentScene())
    {
        build();
        return;
    }
    refreshMarks();
}

void DlgPageDissect::showEvent(QShowEvent* event)
{
    // Stale refreshes run first (a rebuild among them).
    DlgPageBase::showEvent(event);
    // This is checked after the base class has run pending refreshes, which may already have
    // rebuilt. build sends the count report itself, so here it is sent only on the path without a
    // rebuild.
    if (!builtForCurrentScene())
    {
        build();
        return;
    }
    refreshMarks();
    sendCountReport();
}

void DlgPageDissect::resizeEvent(QResizeEvent* event)
{
    DlgPageBase::resizeEvent(event);
    // The column count follows the viewport width, so every resize lays the grid out again.
    layoutGrid();
}

void DlgPageDissect::clickTile(int tile, bool exclusive)
{
    if (tile < 0 || tile >= tileCount())
    {
        return;
    }
    // The grid's marks may be shorter than the tile count; padding with zeros keeps the tile index
    // valid. Example: with marks {1,0,0}, a click on tile 2 gives {1,0,1}, and an exclusive click
    // gives {0,0,1}.
    std::vector<uint8_t> marks = m_grid->marks();
    marks.resize(static_cast<size_t>(tileCount()), 0);
    if (exclusive)
    {
        std::fill(marks.begin(), marks.end(), 0);
        marks[static_cast<size_t>(tile)] = 1;
    }
    else
    {
        marks[static_cast<size_t>(tile)] ^= 1;
    }
    // The marks change at once, before the main window acts on the request. The next refresh takes
    // them from the document again.
    m_grid->setMarks(marks);
    NSwitchItemRequest request;
    request.kind = m_level;
    request.number = tile;
    request.single = exclusive;
    request.fromDissection = true;
    // The request carries the level as its kind and the tile as its number, and the number also
    // goes as the argument, so the receiver knows which item at which level.
    postNotification(window(), kNotifySwitchItem, request.number, SwitchItemValue(request));
}

QMenu* DlgPageDissect::createTileMenu(int tile, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // The lambda captures the tile index, so each menu acts on the tile it was made for.
    const auto run = [this, tile](int command)
    {
        if (command == cmd::kSelectExclusive)
        {
            clickTile(tile, true);
        }
        else if (command == cmd::kShowName)
        {
            // This toggles the titles of every tile, not just this one.
            m_grid->setTitlesShown(!m_grid->titlesShown());
        }
    };
    QAction* exclusive = AddCommandItem(menu, cmd::kSelectExclusive, document(), run);
    // The tab puts Ctrl+Click in the menu's shortcut column.
    exclusive->setText(uiText(strings::kSelectExclusive) + QLatin1Char('\t') +
                       uiText(strings::kCtrlClick));
    exclusive->setData(cmd::kSelectExclusive);
    menu->addSeparator();
    QAction* name = AddCommandItem(menu, cmd::kShowName, document(), run);
    name->setText(uiText(m_grid->titlesShown() ? strings::kHideName : strings::kShowName));
    name->setData(cmd::kShowName);
    return menu;
}

bool DlgPageDissect::eventFilter(QObject* watched, QEvent* event)
{
    // Only notification events on the viewport are handled here; everything else goes to the base
    // class.
    if (watched != m_scroll->viewport() || event->type() != NNotifyEvent::eventType())
    {
        return DlgPageBase::eventFilter(watched, event);
    }
    const auto* note = static_cast<NNotifyEvent*>(event);
    switch (note->code())
    {
        case kNotifyViewportClick:
            // For a click, the argument carries the tile index and the value carries the key
            // flags; Ctrl makes the selection exclusive.
            clickTile(note->argument(), (note->value() & kKeyControl) != 0);
            return true;
        case kNotifyThumbnailRightClick:
            // For a right-click, the value is the tile index and the argument packs the position
            // passed to popup, which expects global coordinates.
            if (note->value() >= 0 && note->value() < tileCount())
            {
                QMenu* menu = createTileMenu(note->value(), this);
                // The menu deletes itself when closed, so right-clicks do not pile up menus under
                // the page.
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(QPoint(unpackX(note->argument()), unpackY(note->argument())));
            }
            return true;
        default:
            // Thumbnail steps and keys concern the views page's grids, not this one.
            return true;
    }
}

} // namespace corvane::ui
