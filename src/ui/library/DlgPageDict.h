#pragma once

#include "ui/app/DlgPageBase.h"
#include "ui/library/LibraryPageContext.h"
#include "views/DictIndex.h"

#include <string>
#include <vector>

namespace corvane::ui
{

class NDictBar;
class NDictPanel;
class NMultiView;
class NPageSplitBar;
class ViewTileSet;

// The "Dictionary" page of the left bar: an index of the words the labels of the user's
// local views use, built once when the page is first shown. The letter bar picks a letter,
// the list shows the index words that begin with it, and selecting words shows every
// local view whose file name or labels hold one of them as tiles below the list.
class DlgPageDict : public DlgPageBase
{
    Q_OBJECT

  public:
    explicit DlgPageDict(LibraryPageContext context, QWidget* parent = nullptr);
    ~DlgPageDict() override;

    NDictBar* letterBar() const
    {
        return m_bar;
    }
    NDictPanel* wordList() const
    {
        return m_list;
    }
    NMultiView* grid() const
    {
        return m_grid;
    }
    ViewTileSet& tiles() const
    {
        return *m_tiles;
    }
    // Null until the page was first shown.
    const NDictIndex* index() const
    {
        return m_indexBuilt ? &m_index : nullptr;
    }
    // The part of the page height where the word list ends (0 … 1).
    double splitRatio() const
    {
        return m_ratio;
    }
    void setSplitRatio(double ratio);
    // Shows the index words of a letter (0 … 25) and presses its button.
    void showLetter(int letter);
    // The view files that hold one of the selected words, as the tiles show them.
    const std::vector<std::string>& matches() const
    {
        return m_matches;
    }

  signals:
    // The tiles of the selected words are all read.
    void matchesShown(int count);

  protected:
    void UpdatePage(uint32_t bits) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void buildIndex();
    void findViews();
    void doLayout();

    LibraryPageContext m_context;
    NDictBar* m_bar = nullptr;
    NDictPanel* m_list = nullptr;
    NPageSplitBar* m_divider = nullptr;
    NMultiView* m_grid = nullptr;
    ViewTileSet* m_tiles = nullptr;
    NDictIndex m_index;
    bool m_indexBuilt = false;
    std::vector<std::string> m_matches;
    double m_ratio = 0.5;
};

} // namespace corvane::ui
