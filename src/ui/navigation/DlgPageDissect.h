#pragma once

#include "navigation/DissectionItems.h"
#include "ui/app/DlgPageBase.h"

#include <memory>
#include <vector>

class QComboBox;
class QMenu;
class QScrollArea;

namespace corvane
{
class NConfigStore;
class NMesh;
class NModel;
} // namespace corvane

namespace corvane::ui
{

class NDissectGrid;

// The "Dissect" page of the right bar: the current scene taken apart as a grid of live
// 3D tiles, one per body system, group or object (the level list above the grid chooses),
// each showing its item selected among the other loaded objects as ghosts (at the
// object level the object alone) and titled with the item's name. Clicking a tile
// switches its item in the current scene; Ctrl+Click or the tile menu's "Select
// Exclusive" selects it alone. The page asks the main window for every change (the
// switch-item notification, marked as coming from this page) and shows the marks of the
// items selected in the document.
//
// The tiles are built on first show and when the level changes, and again when the
// loaded objects of the scene or the language of the titles changed; a change of the
// selection only sets the marks. Refresh bit 0x8000 takes the page back to the system
// level and builds it anew.
class DlgPageDissect : public DlgPageBase
{
    Q_OBJECT

  public:
    explicit DlgPageDissect(QWidget* parent = nullptr);
    ~DlgPageDissect() override;

    // The catalog (its system names and materials) and the settings ("treelang",
    // "shift"); both outlive the page. Without a model the page shows no tiles.
    void setContext(NModel* model, const NConfigStore* config);

    int level() const
    {
        return m_level;
    }
    // Sets the level and builds its tiles (at once when visible, else when shown).
    void setLevel(int level);
    bool isBuilt() const
    {
        return m_built;
    }
    int tileCount() const
    {
        return static_cast<int>(m_tiles.size());
    }
    const NLevelCounts& levelCounts() const
    {
        return m_counts;
    }
    // Tile i (0 … tileCount() − 1).
    const NDissectionTile& tile(int i) const;
    NDissectGrid* grid() const
    {
        return m_grid;
    }
    QComboBox* levelList() const
    {
        return m_levelList;
    }
    // What a click on tile i does: the mark inverted, and the item switched (or, with
    // exclusive, selected alone) through the main window.
    void clickTile(int tile, bool exclusive);
    // The tile menu for tile i; its actions act on that tile.
    QMenu* createTileMenu(int tile, QWidget* parent);
    // The names were switched between Latin and the user's language: new titles.
    void namesChanged();

  protected:
    void UpdatePage(uint32_t bits) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void fillLevelList();
    void refreshMarks();
    void sendCountReport();
    void layoutGrid();
    // Whether the tiles were built for the scene as it is now.
    bool builtForCurrentScene() const;
    bool translateTitles() const;

    NModel* m_model = nullptr;
    const NConfigStore* m_config = nullptr;
    QComboBox* m_levelList = nullptr;
    QScrollArea* m_scroll = nullptr;
    NDissectGrid* m_grid = nullptr;
    int m_level = dissect::kDefaultLevel;
    bool m_built = false;
    NLevelCounts m_counts{};
    std::vector<NDissectionTile> m_tiles;
    std::vector<std::unique_ptr<NScene>> m_tileScenes;
    // What the tiles were built from: the loaded objects and the title language.
    std::vector<NMesh*> m_builtObjects;
    bool m_builtTranslated = false;
};

} // namespace corvane::ui
