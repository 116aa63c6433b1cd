#pragma once

#include "ui/library/LibraryPageContext.h"
#include "views/LibraryFolders.h"
#include "views/NScene.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace corvane
{
class NDocument;
}

namespace corvane::ui
{

class NMultiView;

// How many tiles a frame of a library page's grid draws anew: a frame of a few tiles
// keeps the page answering while a large folder is drawn.
inline constexpr int kTilesPerFrame = 6;

// The view files a page shows as live tiles of its thumbnail grid: one scene per file,
// loaded a few files at a time from the event loop so the page answers while a large
// folder fills (a tile appears empty and fills when its file is read). A file that
// cannot be read keeps an empty tile and never stops the others. A tile opens its view in
// the main view through the document, and its context menu renames, deletes and moves
// the view files.
class ViewTileSet : public QObject
{
    Q_OBJECT

  public:
    ViewTileSet(NMultiView* grid, LibraryPageContext context, QObject* parent = nullptr);
    ~ViewTileSet() override;

    void setDocument(NDocument* document)
    {
        m_document = document;
    }
    // The files (UTF-8 paths) become the tiles, in this order.
    void show(std::vector<std::string> files);
    void clear();

    int count() const
    {
        return static_cast<int>(m_tiles.size());
    }
    bool isLoading() const
    {
        return m_nextToLoad < m_tiles.size();
    }
    const std::string& fileOf(int tile) const;
    // Whether the tile's file was read (false while it waits or when it could not be).
    bool isLoaded(int tile) const;
    // The views that were read, in tile order.
    std::vector<NViewState> loadedViews() const;

    // Makes the tile's view the current view of the document (read again when its tile
    // stayed empty); false, with the user told, when it cannot be read.
    bool openTile(int tile);
    // The tile menu for the tile under the pointer (−1: none).
    QMenu* createContextMenu(QWidget* parent, int tile);
    // Carries out a command of the tile menu on the tile (−1: none) and the selection.
    void runTileCommand(int command, int tile);

  signals:
    // Every file was read (or failed); the count of tiles.
    void loadingFinished(int count);
    // A file was deleted, renamed or moved: the page lists its folder again.
    void filesChanged();
    // The selected views were moved into this folder.
    void movedTo(const std::string& folder);

  private:
    struct Tile
    {
        std::string file;
        std::unique_ptr<NScene> scene;
        bool loaded = false;
    };
    void loadBatch(uint64_t generation);
    bool readView(const std::string& file, NScene& scene) const;
    void publishScenes();
    void renameTile(int tile);
    void deleteTile(int tile);
    void moveSelected();
    std::vector<int> selectedTiles() const;
    void tell(int textId, const QString& detail = QString()) const;
    // The library root and folder a file lies in (null outside the library), so that
    // renaming and deleting follow the library's rules and never touch a read-only root.
    std::optional<std::pair<LibraryPlace, LibraryRoot>> libraryPlaceOf(
      const std::string& file) const;

    QPointer<NMultiView> m_grid;
    LibraryPageContext m_context;
    NDocument* m_document = nullptr;
    std::vector<Tile> m_tiles;
    size_t m_nextToLoad = 0;
    uint64_t m_generation = 0;
};

// The name a tile shows: the file name without folder and extension.
QString ViewNameOfFile(const std::string& file);

} // namespace corvane::ui
