#pragma once

#include "render/NThumbnailSelection.h"
#include "ui/render/NGraphInter.h"

#include <vector>

namespace corvane::ui
{

// A grid of small live 3D thumbnails, one viewport per scene, with list-style
// selection: a click selects one, Ctrl toggles, Shift selects a range from the anchor,
// Ctrl+Shift adds a range. Num + and Num − (and the wheel with kOptionWheelStepsThumbnails) step
// the single selection; the function keys ask the page for a standard orientation.
// Thumbnails turned with the mouse spring back when the button is released.
class NMultiView : public NGraphInter
{
    Q_OBJECT

  public:
    explicit NMultiView(QWidget* parent = nullptr);

    // The scenes shown, one per thumbnail (owned by the page).
    void setScenes(std::vector<NScene*> scenes);
    int viewportCount() const override
    {
        return static_cast<int>(m_scenes.size());
    }
    // Null for a thumbnail left for a later frame while a frame is drawn.
    NScene* sceneOf(int viewport) const override;

    // One byte per thumbnail.
    const std::vector<uint8_t>& selection() const
    {
        return m_selection.Selected();
    }
    // The selected thumbnail when exactly one is, else −1.
    int currentThumbnail() const;
    // Makes thumbnail i the only selected one; false when it already was (or i is
    // outside the grid).
    bool selectOnly(int index);
    // Moves the single selection by ±1, staying inside the grid; a change redraws and
    // tells the parent.
    void step(int delta);

    // The caption of each thumbnail, drawn while captions are shown; thumbnails past the
    // list have none.
    void setCaptions(std::vector<std::u16string> captions);
    void setCaptionsShown(bool shown);
    bool captionsShown() const
    {
        return m_settings.captions;
    }
    // Whether each thumbnail's picture is kept and drawn again from there until the
    // thumbnail changes, so that a frame draws only the thumbnails that did.
    void setImageCaching(bool on);
    // The scene of thumbnail i (−1: of every one) changed: it is drawn anew.
    void invalidateThumbnail(int index);
    // With image caching, at most this many thumbnails are drawn anew in one frame (0: no
    // limit); the others show their background and follow in the next frames, so the
    // first thumbnails of a large grid appear early and the window keeps answering.
    void setThumbnailsPerFrame(int count)
    {
        m_thumbnailsPerFrame = count;
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void onLeftClick(int viewport, Qt::KeyboardModifiers modifiers) override;
    void onLeftDragEnd(int viewport) override;
    void commitCamera(int viewport, const NCamera& camera) override;
    void prepareRenderScene(int viewport, NRenderScene& scene) override;
    void paintGL() override;

  private:
    // The renderer's backgrounds follow the selection; thumbnails whose selection
    // changed are drawn anew.
    void showSelection();
    // Shows the selection and, when it changed, tells the parent.
    void selectionChanged(bool changed, int index);

    std::vector<NScene*> m_scenes;
    std::vector<NCamera> m_savedCameras;
    NThumbnailSelection m_selection;
    std::vector<std::u16string> m_captions;
    int m_thumbnailsPerFrame = 0;
    // During a frame: the thumbnails left for a later one.
    std::vector<uint8_t> m_deferred;
};

} // namespace corvane::ui
