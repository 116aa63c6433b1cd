#pragma once

#include "render/NPickResult.h"
#include "ui/render/NOpenGLWnd.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace corvane::ui
{

// A 3D window the user works in: clicks pick objects and labels, the wheel zooms, both
// buttons pan, the label tool places pointer, circle and comment labels, and a right
// click asks for the context menu. Results go out as queued notifications.
class NGraphInter : public NOpenGLWnd
{
    Q_OBJECT

  public:
    explicit NGraphInter(QWidget* parent = nullptr);

    void setOptions(uint32_t options)
    {
        m_options = options;
    }
    uint32_t options() const
    {
        return m_options;
    }
    // How new model labels get their text: 0 Latin, 1 translated, 2 both.
    void setLabelNameMode(int mode)
    {
        m_labelNameMode = mode;
    }
    int labelNameMode() const
    {
        return m_labelNameMode;
    }

    // Picks at a framebuffer point (y down) in the viewport under it.
    NPickResult pickAt(const QPoint& pixel);

    // Starts placing a new label of the kind (1 comment, 2 pointer, 4 circle); false
    // without a scene or when its label list is full.
    bool startLabelTool(int32_t kind);
    // Leaves a label tool: an unfinished new label is removed; back to the normal tool.
    void leaveTool();
    // Starts moving the anchor of model or circle label i of viewport 0's scene to
    // another point of the model: the label is highlighted, the next press on the model
    // picks its new anchor, a drag follows the mouse and the release completes the move
    // (a circle keeps its radius around the new centre). Esc or losing the focus leaves
    // the label where it was. False for a screen label or an index outside the list.
    bool startMovingLabelPoint(int32_t index);
    // The label whose anchor is being moved, −1 when none.
    int32_t labelPointBeingMoved() const
    {
        return m_toolMode == kToolMoveLabelPoint ? m_editedIndex : -1;
    }
    // Zooms viewport 0's camera by wheel notches (signed).
    void zoomBy(int notches);
    // The label being placed, null when none. It belongs to the window until it is
    // complete; then commitNewLabel hands it to the scene's owner.
    const NLabel* labelBeingPlaced() const
    {
        return m_placing ? &*m_placing : nullptr;
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void prepareRenderScene(int viewport, NRenderScene& scene) override;

    // Releases after a drag of a thumbnail, clicks in a grid: derived windows add to it.
    virtual void onLeftClick(int viewport, Qt::KeyboardModifiers modifiers);
    virtual void onLeftDragEnd(int viewport);
    // Whether a drag also reports a click to the parent.
    bool m_dragsAsClicks = false;

    // A label was placed completely: it joins the labels of the tool's scene; returns
    // its index, −1 when the list is full. Windows whose scenes belong to a document
    // hand it on; this one appends it to the scene.
    // editorFollows says that the label is opened in the label editor next, so that the
    // owner can wait for the editor before it counts the label as a completed change.
    virtual int32_t commitNewLabel(const NLabel& label, bool editorFollows);
    // Label i of a viewport's scene in the changed form an edit in progress gives it (a
    // comment label being dragged, an anchor being moved), and the edit completed
    // (the last form, once). This window writes the scene; owners of the scenes hand
    // them on.
    virtual void previewLabel(int viewport, int32_t index, const NLabel& label);
    // Whether the user may drag the comment labels of this window's scenes; thumbnails
    // of other views are not the place to edit them.
    virtual bool labelsEditable() const
    {
        return false;
    }
    virtual void commitLabelEdit(int viewport, int32_t index, const NLabel& label);
    // A click on label i of a viewport's scene (Ctrl inverts its mark, otherwise it
    // becomes the only marked label); the same division of work.
    virtual void commitLabelMark(int viewport, int32_t index, bool toggle);

  private:
    // Back to the normal tool: nothing being placed, picking allowed again.
    void resetToolState();
    void labelToolPress(const QPoint& pixel);
    void labelToolRelease(const QPoint& pixel);
    void selectLabelAt(const QPoint& pixel, bool toggle);
    // A press on the box of a comment label grabs it (tool mode 256); false when the
    // press hit none.
    bool grabScreenLabel(int viewport, const QPoint& pixel);
    void dragScreenLabel(const QPoint& pixel);
    void releaseScreenLabel(const QPoint& pixel, Qt::KeyboardModifiers modifiers);
    // The moved anchor of the label being edited in tool mode 512, at a window pixel.
    NLabel movedAnchor(const QPoint& pixel, bool pickObject);
    void releaseLabelPoint(const QPoint& pixel);
    // The text of a new label from the names of the object it points at.
    void setLabelTextFromObject(NLabel& label, int32_t loadedObject);
    // Depth under a point for label placement: the pick depth, else the average scene
    // depth, else 0.96.
    double placementDepth(const QPoint& pixel, int32_t& object);
    // The nearest object depth inside a framebuffer rectangle (y down); nothing when no
    // object lies there.
    std::optional<double> pickDepthIn(const QRect& rect);
    int pointsNeeded() const;
    NScene* toolScene() const;

    uint32_t m_options = 0;
    int m_labelNameMode = 1;
    std::optional<NLabel> m_placing;
    std::vector<QPoint> m_placedPixels;
    std::vector<double> m_placedDepths;
    QPoint m_cursor;
    bool m_panned = false;
    // The label being dragged (256) or whose anchor is being moved (512), and its form
    // before the edit began.
    int32_t m_editedIndex = -1;
    std::optional<NLabel> m_editedOriginal;
    double m_movedDepth = 0.0;
    int16_t m_movedObject = -1;
    bool m_editMoved = false;
};

} // namespace corvane::ui
