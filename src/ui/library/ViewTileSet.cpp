/*
 * Keeps one scene per view file for a thumbnail grid and fills the scenes in time-limited batches
 * scheduled on the event loop. show replaces the tiles, bumps a generation counter and hands the
 * empty scenes to the grid before the first batch is queued; each queued batch carries the
 * generation it was queued for and returns at once when show has run since. loadBatch reads files
 * until the batch time runs out and queues itself again until every tile has been tried, then
 * emits loadingFinished. The menu commands rename, delete or move files through the library's
 * operations when a file lies in a library root and through plain filesystem calls otherwise, then
 * signal the page to list again.
 */
#include "ui/library/ViewTileSet.h"

#include "core/NMessageSink.h"
#include "model/NModel.h"
#include "names/StringIds.h"
#include "ui/core/UiText.h"
#include "ui/library/DlgFolderSelect.h"
#include "ui/views/NMultiView.h"
#include "views/CatalogStartup.h"
#include "views/LibraryFolders.h"
#include "views/LibraryModel.h"
#include "views/LibraryOperations.h"
#include "views/MainViewCommands.h"
#include "views/NDocument.h"
#include "views/NImageList.h"
#include "views/ViewFile.h"

#include <QElapsedTimer>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <system_error>

namespace corvane::ui
{

namespace
{
// How long one batch may read files before the event loop gets its turn again.
constexpr qint64 kBatchMilliseconds = 40;

// Going through u8string makes the path read the string as UTF-8 rather than in the native narrow
// encoding.
std::filesystem::path PathOf(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The inverse of PathOf: the path's UTF-8 form copied byte for byte into a std::string.
std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

// Example: "a/b/Front.view" gives "Front"; stem drops only the last extension, so "x.y.view" gives
// "x.y".
QString ViewNameOfFile(const std::string& file)
{
    return QString::fromStdString(Utf8Of(PathOf(file).stem()));
}

ViewTileSet::ViewTileSet(NMultiView* grid, LibraryPageContext context, QObject* parent)
  : QObject(parent)
  , m_grid(grid)
  , m_context(std::move(context))
{
}

ViewTileSet::~ViewTileSet()
{
    // m_grid is a QPointer and may already be gone; when it lives it must drop its pointers to the
    // scenes, which the tiles own and free right after this body.
    if (m_grid)
    {
        m_grid->setScenes({});
    }
}

void ViewTileSet::clear()
{
    show({});
}

void ViewTileSet::show(std::vector<std::string> files)
{
    // Bumping the generation makes any batch still queued for the previous files return without
    // touching the new tiles.
    ++m_generation;
    // The grid lets go of the old scenes before they go.
    if (m_grid)
    {
        m_grid->setScenes({});
    }
    m_tiles.clear();
    m_tiles.reserve(files.size());
    for (std::string& file : files)
    {
        // Each tile starts with an empty scene and loaded false; the file string is moved out of
        // the by-value argument.
        m_tiles.push_back({ std::move(file), std::make_unique<NScene>(), false });
    }
    m_nextToLoad = 0;
    // The grid receives all the empty scenes and their captions at once, so every tile is in place
    // before any file is read.
    publishScenes();
    // With no files, loading ends at once with a count of 0 and no batch is queued; clear ends
    // this way.
    if (m_tiles.empty())
    {
        emit loadingFinished(0);
        return;
    }
    const uint64_t generation = m_generation;
    // The zero-delay single shot runs the first batch once control returns to the event loop, not
    // inside show; with this as context the timer is dropped if the set is destroyed first.
    QTimer::singleShot(0, this, [this, generation] { loadBatch(generation); });
}

// Captions are built in tile order alongside the scenes, so grid index i is tile i everywhere else
// in this class.
void ViewTileSet::publishScenes()
{
    if (!m_grid)
    {
        return;
    }
    std::vector<NScene*> scenes;
    std::vector<std::u16string> captions;
    for (const Tile& tile : m_tiles)
    {
        scenes.push_back(tile.scene.get());
        captions.push_back(ViewNameOfFile(tile.file).toStdU16String());
    }
    m_grid->setScenes(std::move(scenes));
    m_grid->setCaptions(std::move(captions));
}

bool ViewTileSet::readView(const std::string& file, NScene& scene) const
{
    // With a model the result of OpenViewIntoScene, given that model and the program's image list,
    // becomes the tile's loaded flag.
    if (m_context.model != nullptr)
    {
        return OpenViewIntoScene(scene, *m_context.model, file, &ProgramImageList());
    }
    // Without a model the tile shows the view's background and labels only.
    NViewState view;
    ViewReadOptions options;
    options.images = &ProgramImageList();
    if (!LoadView(view, file, options))
    {
        return false;
    }
    // The scene's objects are cleared and the view set only after the file was read, so a failed
    // read leaves the scene as it was.
    scene.ClearObjects();
    scene.view = std::move(view);
    return true;
}

void ViewTileSet::loadBatch(uint64_t generation)
{
    if (generation != m_generation)
    {
        return; // the tiles were replaced meanwhile
    }
    QElapsedTimer clock;
    clock.start();
    // The do-while reads at least one file per batch even when the clock has already passed the
    // limit, so loading always advances; batches are only queued while files remain. Example: at
    // 15 ms per file a batch reads three, stopping at 45 ms after seeing 30 ms after the second.
    do
    {
        // The index is taken before the increment, so a failed read still moves on to the next
        // file.
        const size_t index = m_nextToLoad++;
        Tile& tile = m_tiles[index];
        tile.loaded = readView(tile.file, *tile.scene);
        if (m_grid)
        {
            m_grid->invalidateThumbnail(static_cast<int>(index));
        }
    } while (m_nextToLoad < m_tiles.size() && clock.elapsed() < kBatchMilliseconds);
    if (m_grid)
    {
        // One repaint per batch, after each read tile's thumbnail was marked.
        m_grid->update();
    }
    if (m_nextToLoad < m_tiles.size())
    {
        QTimer::singleShot(0, this, [this, generation] { loadBatch(generation); });
        return;
    }
    // Resolving is ended only after the last tile, never between batches.
    if (m_context.model != nullptr)
    {
        // The model data file was open for the meshes: close it and free the buffers.
        NModelResolver(*m_context.model).EndResolving();
    }
    // count() is the number of tiles, read or not.
    emit loadingFinished(count());
}

const std::string& ViewTileSet::fileOf(int tile) const
{
    // An out-of-range tile gets a static empty string, so the result can always be returned by
    // reference.
    static const std::string kNone;
    return tile >= 0 && tile < count() ? m_tiles[static_cast<size_t>(tile)].file : kNone;
}

bool ViewTileSet::isLoaded(int tile) const
{
    return tile >= 0 && tile < count() && m_tiles[static_cast<size_t>(tile)].loaded;
}

std::vector<NViewState> ViewTileSet::loadedViews() const
{
    std::vector<NViewState> views;
    for (const Tile& tile : m_tiles)
    {
        if (tile.loaded)
        {
            // Views are copied; tiles that failed or still wait are skipped, so positions in the
            // result need not match tile indices.
            views.push_back(tile.scene->view);
        }
    }
    return views;
}

bool ViewTileSet::openTile(int tile)
{
    // Without a document nothing opens; tile −1 from the menu also ends here.
    if (m_document == nullptr || tile < 0 || tile >= count())
    {
        return false;
    }
    Tile& t = m_tiles[static_cast<size_t>(tile)];
    if (!t.loaded)
    {
        // Still waiting for its batch, or unreadable before: one more try now.
        t.loaded = readView(t.file, *t.scene);
        if (m_grid)
        {
            m_grid->invalidateThumbnail(tile);
            m_grid->update();
        }
        if (!t.loaded)
        {
            tell(strings::kErrorLoadingView);
            return false;
        }
    }
    m_document->SetCurrentView(t.scene->view);
    return true;
}

std::vector<int> ViewTileSet::selectedTiles() const
{
    std::vector<int> tiles;
    if (!m_grid)
    {
        return tiles;
    }
    // The selection holds one byte per grid item, non-zero for selected; the loop stops at the
    // shorter of it and the tiles, so extra selection entries add nothing.
    const std::vector<uint8_t>& selected = m_grid->selection();
    for (size_t i = 0; i < selected.size() && i < m_tiles.size(); ++i)
    {
        if (selected[i] != 0)
        {
            tiles.push_back(static_cast<int>(i));
        }
    }
    return tiles;
}

QMenu* ViewTileSet::createContextMenu(QWidget* parent, int tile)
{
    auto* menu = new QMenu(parent);
    // Each action stores its command and captures the tile index as it was when the menu was
    // built.
    const auto add = [this, menu, tile](int command, const QString& text, bool enabled)
    {
        QAction* action = menu->addAction(text);
        action->setData(command);
        action->setEnabled(enabled);
        connect(action,
                &QAction::triggered,
                this,
                [this, command, tile] { runTileCommand(command, tile); });
    };
    // The toggle texts read the grid's current state, so each entry names the opposite of what is
    // shown; without a grid they read "Hide Pointers" and "Show Name".
    const bool labelsHidden = m_grid && m_grid->settings().labelsHidden;
    add(cmd::kTogglePointers,
        uiText(labelsHidden ? strings::kShowPointers : strings::kHidePointers),
        true);
    const bool named = m_grid && m_grid->captionsShown();
    add(cmd::kShowName, uiText(named ? strings::kHideName : strings::kShowName), true);
    // Move depends on the selection, not on the tile under the pointer; rename and delete need a
    // valid tile.
    add(cmd::kMoveViews,
        uiText(strings::kMoveToFolder) + QStringLiteral("..."),
        !selectedTiles().empty());
    add(cmd::kRenameViewFile, uiText(strings::kRename), tile >= 0 && tile < count());
    add(cmd::kDeleteViewFile, uiText(strings::kDelete), tile >= 0 && tile < count());
    return menu;
}

void ViewTileSet::runTileCommand(int command, int tile)
{
    switch (command)
    {
        case cmd::kTogglePointers:
            if (m_grid)
            {
                m_grid->settings().labelsHidden = !m_grid->settings().labelsHidden;
                m_grid->invalidateThumbnail(-1);
                m_grid->update();
            }
            // The context's command runner, when there is one, is told to toggle labels as well.
            if (m_context.runCommand)
            {
                m_context.runCommand(cmd::kToggleLabels);
            }
            break;
        case cmd::kShowName:
            if (m_grid)
            {
                m_grid->setCaptionsShown(!m_grid->captionsShown());
            }
            break;
        case cmd::kMoveViews:
            moveSelected();
            break;
        case cmd::kRenameViewFile:
            renameTile(tile);
            break;
        case cmd::kDeleteViewFile:
            deleteTile(tile);
            break;
        default:
            break;
    }
}

void ViewTileSet::tell(int textId, const QString& detail) const
{
    if (m_context.messages == nullptr)
    {
        return;
    }
    // Example: with detail "Front" the message is the text followed by ': "Front".'; an empty
    // detail shows the text alone.
    const QString text =
      detail.isEmpty() ? uiText(textId) : QStringLiteral("%1: \"%2\".").arg(uiText(textId), detail);
    m_context.messages->ShowMessage(text.toStdU16String(), NMessageSink::Kind::Error);
}

std::optional<std::pair<LibraryPlace, LibraryRoot>> ViewTileSet::libraryPlaceOf(
  const std::string& file) const
{
    if (m_context.library == nullptr)
    {
        return std::nullopt;
    }
    // A file whose root index names no root is treated as outside the library.
    const auto place = FindLibraryPlace(m_context.library->Roots(), file);
    if (!place || m_context.library->Root(place->root) == nullptr)
    {
        return std::nullopt;
    }
    // The root is returned by value, a copy taken at this call.
    return std::make_pair(*place, *m_context.library->Root(place->root));
}

void ViewTileSet::renameTile(int tile)
{
    if (tile < 0 || tile >= count())
    {
        return;
    }
    const std::filesystem::path old = PathOf(fileOf(tile));
    const auto place = libraryPlaceOf(fileOf(tile));
    // A read-only root refuses before the name is asked; a file outside the library has no such
    // check.
    if (place && place->second.readOnly)
    {
        tell(strings::kLibraryReadOnly);
        return;
    }
    bool ok = false;
    const QString name = QInputDialog::getText(m_grid,
                                               uiText(strings::kRenameView),
                                               uiText(strings::kEnterNewName),
                                               QLineEdit::Normal,
                                               ViewNameOfFile(fileOf(tile)),
                                               &ok)
                           .trimmed();
    // Only cancelling ends here; an accepted empty name goes on to the checks below.
    if (!ok)
    {
        return;
    }
    if (place)
    {
        // Inside the library its rules apply: the name stays in its folder, no link is
        // followed out of the root, an existing view is never replaced.
        const LibraryStatus status = RenameViewFile(
          place->second, place->first.relativeFolder, Utf8Of(old.stem()), name.toStdU16String());
        if (!status)
        {
            tell(status.MessageId());
            return;
        }
        emit filesChanged();
        return;
    }
    // A name is one file name in the same folder: no separators, no "." or "..".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QStringLiteral(".") || name == QStringLiteral(".."))
    {
        tell(strings::kErrorOnRenaming);
        return;
    }
    // The old extension is kept: renaming "Front.view" to "Side" gives "Side.view" in the same
    // folder.
    const std::filesystem::path renamed =
      old.parent_path() /
      PathOf((name + QString::fromStdString(Utf8Of(old.extension()))).toStdString());
    std::error_code error;
    // An existing target is refused so no file is replaced; an unchanged name skips the check and
    // renaming a path onto itself has no effect.
    if (renamed != old && std::filesystem::exists(renamed, error))
    {
        tell(strings::kErrorOnRenaming);
        return;
    }
    // The error_code overload puts a failure into error instead of throwing.
    std::filesystem::rename(old, renamed, error);
    if (error)
    {
        tell(strings::kErrorOnRenaming);
        return;
    }
    emit filesChanged();
}

void ViewTileSet::deleteTile(int tile)
{
    if (tile < 0 || tile >= count())
    {
        return;
    }
    // The question quotes the view name above the confirmation text.
    const QString question =
      QStringLiteral("'%1'\n\n%2")
        .arg(ViewNameOfFile(fileOf(tile)), uiText(strings::kConfirmDeleteView));
    const auto place = libraryPlaceOf(fileOf(tile));
    if (place && place->second.readOnly)
    {
        tell(strings::kLibraryReadOnly);
        return;
    }
    // Cancel is the default button, so pressing Enter does not delete.
    if (QMessageBox::question(m_grid,
                              QString(),
                              question,
                              QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Cancel) != QMessageBox::Ok)
    {
        return;
    }
    if (place)
    {
        const LibraryStatus status = DeleteViewFile(
          place->second, place->first.relativeFolder, Utf8Of(PathOf(fileOf(tile)).stem()));
        if (!status)
        {
            tell(status.MessageId());
            return;
        }
        emit filesChanged();
        return;
    }
    std::error_code error;
    // remove returns false both when the file was already gone and on error, and either case is
    // reported.
    if (!std::filesystem::remove(PathOf(fileOf(tile)), error))
    {
        tell(strings::kCannotDeleteView);
        return;
    }
    emit filesChanged();
}

void ViewTileSet::moveSelected()
{
    const std::vector<int> tiles = selectedTiles();
    // Without a library nothing moves, even with a selection.
    if (tiles.empty() || m_context.library == nullptr)
    {
        return;
    }
    NViewLibrary& library = *m_context.library;
    // The views move inside the library only, by its rules: no name leaves its folder, no
    // link is followed out of a root and a read-only root is never written.
    const auto from = FindLibraryPlace(library.Roots(), fileOf(tiles.front()));
    // The dialog opens at the first selected file's folder, or at the library's last folder when
    // that file lies outside the library.
    DlgFolderSelect dialog(library,
                           from ? from->root : library.lastRoot,
                           QString::fromStdString(from ? from->relativeFolder : library.lastFolder),
                           m_grid);
    // A chosen root index that names no root is treated like cancel.
    if (dialog.exec() != QDialog::Accepted || library.Root(dialog.selectedRoot()) == nullptr)
    {
        return;
    }
    const LibraryRoot& targetRoot = *library.Root(dialog.selectedRoot());
    const std::string targetFolder = dialog.selectedFolder().toStdString();
    // The target folder is resolved before any move; when that fails nothing moves and no message
    // is shown.
    const auto target = ResolveLibraryFolder(targetRoot, targetFolder);
    if (!target)
    {
        return;
    }
    bool moved = false;
    for (int tile : tiles)
    {
        const std::string file = fileOf(tile);
        // Each file is placed on its own, so selected files from different roots or folders each
        // move from where they lie.
        const auto place = FindLibraryPlace(library.Roots(), file);
        if (!place || library.Root(place->root) == nullptr)
        {
            tell(strings::kCopyFailure, ViewNameOfFile(file));
            continue;
        }
        const LibraryStatus status = MoveViewFile(*library.Root(place->root),
                                                  place->relativeFolder,
                                                  Utf8Of(PathOf(file).stem()),
                                                  targetRoot,
                                                  targetFolder);
        if (!status)
        {
            tell(status.MessageId(), ViewNameOfFile(file));
            continue;
        }
        // One success is enough for movedTo; each failed file was already reported with its name.
        moved = true;
    }
    const std::filesystem::path targetPath = PathOf(*target);
    if (moved)
    {
        emit movedTo(Utf8Of(targetPath));
    }
    else
    {
        // When no file moved, filesChanged is emitted instead so the page lists its folder again.
        emit filesChanged();
    }
}

} // namespace corvane::ui
