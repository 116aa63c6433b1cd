#pragma once

#include "ui/app/DlgPageBase.h"
#include "ui/library/LibraryPageContext.h"
#include "views/NViewState.h"

#include <QPointer>

#include <string>
#include <vector>

namespace corvane::ui
{

class NMultiView;
class NPageSplitBar;
class ViewTileSet;

// The "Preview" page of the left bar: the views of one library folder as a grid of live
// 3D tiles, below the folder tree and a splitter bar. It fills itself the first time it is
// shown (with the local views folder until a folder is chosen) and again when the folder
// changes, after a file operation of its tile menu and on its refresh bit. A click on a
// tile opens that view in the main view through the document.
class DlgPageViews3 : public DlgPageBase
{
    Q_OBJECT

  public:
    explicit DlgPageViews3(LibraryPageContext context, QWidget* parent = nullptr);
    ~DlgPageViews3() override;

    // The folder tree at the top of the page (the page owns it from now on; null: none).
    void setFolderTree(QWidget* tree);
    QWidget* folderTree() const
    {
        return m_tree;
    }
    // Shows the views (".set" files) of the folder, in name order.
    void showFolder(const std::string& absoluteFolderPath);
    const std::string& folder() const
    {
        return m_folder;
    }
    // The part of the page height the tree takes (0 … 1; 0.2 at first).
    double splitRatio() const
    {
        return m_ratio;
    }
    void setSplitRatio(double ratio);

    NMultiView* grid() const
    {
        return m_grid;
    }
    ViewTileSet& tiles() const
    {
        return *m_tiles;
    }
    int tileCount() const;
    bool isLoading() const;
    // The views of the page that could be read, in tile order (what Ctrl+N plays).
    std::vector<NViewState> views() const;

  signals:
    // The tiles of the folder are all read.
    void folderShown(int tileCount);

  protected:
    void UpdatePage(uint32_t bits) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void doLayout();
    void refill();

    LibraryPageContext m_context;
    QPointer<QWidget> m_tree;
    NPageSplitBar* m_bar = nullptr;
    NMultiView* m_grid = nullptr;
    ViewTileSet* m_tiles = nullptr;
    std::string m_folder;
    double m_ratio = 0.2;
    bool m_filled = false;
};

// The view files (".set", any case) directly in a folder, in name order.
std::vector<std::string> ListViewFiles(const std::string& folder);

} // namespace corvane::ui
