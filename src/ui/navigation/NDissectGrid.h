#pragma once

#include "ui/views/NMultiView.h"

#include <string>
#include <vector>

namespace corvane::ui
{

// The tile window of the dissection page: a thumbnail grid whose tiles are titled with
// their item's name and whose marks (the items selected in the current scene) are drawn
// with the selected background. Every tile keeps the image it was last drawn with, so
// a repaint (the page scrolled, uncovered, a mark changed) draws only the tiles whose
// picture changed; a tile scrolled out of sight is not drawn in 3D until it comes into
// sight, so a page of 70 tiles costs only the tiles the user sees. A click does not select
// thumbnails: the page decides what the click means (the grid tells it with the viewport-click
// notification).
class NDissectGrid : public NMultiView
{
    Q_OBJECT

  public:
    explicit NDissectGrid(QWidget* parent = nullptr);

    // The tiles' scenes (owned by the page) and titles, in tile order; every cached
    // image goes.
    void setTiles(std::vector<NScene*> scenes, std::vector<std::u16string> titles);
    const std::vector<std::u16string>& titles() const
    {
        return m_titles;
    }
    // One byte per tile; the tiles whose mark changed are drawn again.
    void setMarks(const std::vector<uint8_t>& marks);
    const std::vector<uint8_t>& marks() const
    {
        return m_selectedViewports;
    }
    // Whether the titles are drawn; every tile is drawn again.
    void setTitlesShown(bool shown);
    bool titlesShown() const
    {
        return m_settings.captions;
    }
    NScene* sceneOf(int viewport) const override;
    // How many tiles were drawn in 3D (not from their cached image) since the last
    // setTiles: a measure of what the repaints cost.
    int tilesDrawn() const
    {
        return m_tilesDrawn;
    }

  protected:
    void prepareRenderScene(int viewport, NRenderScene& scene) override;
    void onLeftClick(int viewport, Qt::KeyboardModifiers modifiers) override;
    void onLeftDragEnd(int viewport) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintGL() override;

  private:
    void invalidate(int viewport);

    std::vector<std::u16string> m_titles;
    // While a frame is drawn: which tiles are in sight (the others draw no scene).
    std::vector<uint8_t> m_inSight;
    int m_tilesDrawn = 0;
};

} // namespace corvane::ui
