/*
 * Turns mouse, wheel, focus and tool calls into camera moves, picks, label edits and posted
 * notifications for a 3D window whose viewports each show a scene through sceneOf. In normal mode,
 * drags turn or pan the camera, and clicks, drag ends, double clicks and context menus are
 * reported as notifications. The label tools place a new label point by point in m_placing, move a
 * label's anchor, or drag a comment label; m_toolMode chooses which press, move and release branch
 * runs. Edits are previewed by writing into the scene's label list, and m_editedOriginal keeps the
 * unedited label so leaveTool can restore it. Placing labels and moving anchors always work on
 * viewport 0 through toolScene.
 */
#include "ui/render/NGraphInter.h"

#include "model/NMesh.h"
#include "names/NameTranslation.h"
#include "names/UiStrings.h"
#include "ui/render/NNotifyEvent.h"
#include "views/MainViewCommands.h"
#include "views/NScene.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace corvane::ui
{

namespace
{
// The depth used for a label point when nothing can be picked or the view is an image view.
constexpr double kEmptyWindowDepth = 0.96;
// Subtracted from the picked depth so a label on an object stands just in front of its surface, in
// window depth units.
constexpr double kObjectLabelLift = 0.0025;

// Shift and Control each set their own bit in the flags sent with viewport-click and drag-end
// notifications; other modifiers are dropped.
int32_t keyFlags(Qt::KeyboardModifiers modifiers)
{
    int32_t flags = 0;
    if (modifiers & Qt::ShiftModifier)
    {
        flags |= 0x4;
    }
    if (modifiers & Qt::ControlModifier)
    {
        flags |= 0x8;
    }
    return flags;
}

std::array<double, 3> toArray(const NVec3d& v)
{
    return { v[0], v[1], v[2] };
}
} // namespace

NGraphInter::NGraphInter(QWidget* parent)
  : NOpenGLWnd(parent)
{
}

NScene* NGraphInter::toolScene() const
{
    // The scene of viewport 0, or null for a window with no viewports.
    return viewportCount() > 0 ? sceneOf(0) : nullptr;
}

NPickResult NGraphInter::pickAt(const QPoint& pixel)
{
    const int viewport = viewportAt(pixel);
    // There is no pick outside any viewport, on an empty viewport, or when prepareForPick fails;
    // the result is then default-constructed.
    if (viewport < 0 || sceneOf(viewport) == nullptr || !prepareForPick(viewport))
    {
        return {};
    }
    // Picking is switched on just for this pick, then set back to its usual value: on in normal
    // mode, off while a tool runs.
    m_renderer->SetPickingAllowed(true);
    const NPickResult result = m_renderer->PickAt(pixel.x(), pixel.y());
    m_renderer->SetPickingAllowed(m_toolMode == kToolNormal);
    return result;
}

void NGraphInter::mousePressEvent(QMouseEvent* event)
{
    const QPoint pixel = pixelPosition(event->position());
    const int viewport = viewportAt(pixel);
    NScene* scene = viewport >= 0 ? sceneOf(viewport) : nullptr;
    // Presses outside any scene are ignored completely, and the window does not take focus.
    if (scene == nullptr)
    {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_panned = false;
    if (event->button() == Qt::LeftButton)
    {
        m_leftDown = true;
        if (m_toolMode == kToolMoveLabelPoint)
        {
            // In anchor-moving mode the press picks the object and depth under it again
            // (pickObject true), and later moves reuse that pick.
            beginDrag(pixel);
            previewLabel(0, m_editedIndex, movedAnchor(pixel, true));
            m_editMoved = true;
            update();
            return;
        }
        if (m_toolMode & kLabelToolGroup)
        {
            labelToolPress(pixel);
            return;
        }
        // In normal mode, a press on a comment label grabs the label instead of turning the
        // camera.
        if (m_toolMode == kToolNormal && grabScreenLabel(viewport, pixel))
        {
            return;
        }
    }
    else if (event->button() == Qt::RightButton)
    {
        m_rightDown = true;
        // A right press drops the picked object first.
        postNotification(this, kNotifyObjectClicked, -1, packPoint(pixel.x(), pixel.y()));
    }
    else
    {
        return;
    }
    // A two-button pan starts on whichever press completes the pair. A lone right press keeps the
    // current drag mode, and beginDrag still records its start.
    if ((m_options & kOptionPanWithBothButtons) && m_leftDown && m_rightDown)
    {
        setToolMode(kToolPanBothButtons);
        setDragMode(kDragPan);
    }
    else if (event->button() == Qt::LeftButton)
    {
        setDragMode(m_verticalAxisOnly ? kDragVerticalAxis : kDragTrackball);
    }
    // Shift at the press selects fine motion for the whole drag.
    m_fine = (event->modifiers() & Qt::ShiftModifier) != 0;
    beginDrag(pixel);
}

void NGraphInter::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pixel = pixelPosition(event->position());
    // Stored on every move so prepareRenderScene can draw the label being placed at the cursor.
    m_cursor = pixel;
    if (m_toolMode == kToolDragScreenLabel)
    {
        if (m_leftDown)
        {
            dragScreenLabel(pixel);
        }
        return;
    }
    if (m_toolMode == kToolMoveLabelPoint)
    {
        // m_editMoved is set by the press, so moves before a press in this mode change nothing.
        if (m_leftDown && m_editMoved)
        {
            previewLabel(0, m_editedIndex, movedAnchor(pixel, false));
            update();
        }
        return;
    }
    if (m_toolMode == kToolPlaceModelLabel || m_toolMode == kToolPlaceScreenLabel)
    {
        // Mouse tracking is on while placing, so these moves arrive without a button and only
        // repaint the preview.
        update();
        return;
    }
    // The camera moves only while a button is down and the pixel has changed; a move that
    // applyCameraDrag refuses does not repaint.
    if ((m_leftDown || m_rightDown) && pixel != m_last && applyCameraDrag(pixel))
    {
        if (m_dragMode == kDragPan)
        {
            m_panned = true;
        }
        update();
    }
}

void NGraphInter::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pixel = pixelPosition(event->position());
    // The viewport where the drag began is preferred, so a release outside it still belongs to
    // that viewport.
    const int viewport = m_dragViewport >= 0 ? m_dragViewport : viewportAt(pixel);
    if (event->button() == Qt::RightButton)
    {
        m_rightDown = false;
        if (m_toolMode == kToolPanBothButtons)
        {
            setToolMode(kToolNormal);
            setDragMode(kDragTrackball);
            postNotification(this, kNotifyToolFinished);
            update();
            return;
        }
        if (m_dragMode == kDragPan)
        {
            setDragMode(kDragTrackball);
        }
        // A right click that panned opens no menu. The menu notification puts the pick's kind in
        // the high 16 bits and the low 16 bits of the index below it: kind 1 with index 5 gives
        // 0x10005, and index -1 gives 0xFFFF in the low half.
        if (!m_panned && (m_options & kOptionContextMenu))
        {
            const NPickResult pick = pickAt(pixel);
            const QPoint screen = event->globalPosition().toPoint();
            postNotification(this,
                             kNotifyContextMenu,
                             (pick.kind << 16) | (pick.index & 0xFFFF),
                             packPoint(screen.x(), screen.y()));
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    // The button state is cleared before the branches below; wasDown keeps whether this window saw
    // the press.
    const bool wasDown = m_leftDown;
    m_leftDown = false;
    if (m_toolMode == kToolDragScreenLabel)
    {
        releaseScreenLabel(pixel, event->modifiers());
        return;
    }
    if (m_toolMode == kToolMoveLabelPoint)
    {
        if (wasDown && m_editMoved)
        {
            releaseLabelPoint(pixel);
        }
        return;
    }
    if (m_toolMode & kLabelToolGroup)
    {
        labelToolRelease(pixel);
        return;
    }
    if (m_toolMode == kToolPanBothButtons)
    {
        postNotification(this, kNotifyToolFinished);
        setToolMode(kToolNormal);
        setDragMode(kDragTrackball);
        update();
        return;
    }
    NScene* scene = viewport >= 0 ? sceneOf(viewport) : nullptr;
    // The object click is posted only when the release pixel equals the press pixel exactly and
    // the scene is not an image view; a miss sends -1.
    if (scene != nullptr && !scene->view.HasFlag(NViewState::kFlagImageView) && pixel == m_press)
    {
        NPickResult pick = pickAt(pixel);
        const int32_t object = pick.kind == NPickResult::kObject ? pick.index : -1;
        postNotification(this, kNotifyObjectClicked, object, packPoint(pixel.x(), pixel.y()));
    }
    if (m_toolMode == kToolNormal && wasDown)
    {
        // IsClick decides between click and drag from the press and release pixels. A drag calls
        // onLeftDragEnd and posts drag-ended, and it also posts a viewport click when
        // m_dragsAsClicks is set.
        if (IsClick(m_press.x(), m_press.y(), pixel.x(), pixel.y()))
        {
            onLeftClick(viewport, event->modifiers());
            postNotification(
              parentWidget(), kNotifyViewportClick, viewport, keyFlags(event->modifiers()));
        }
        else
        {
            onLeftDragEnd(viewport);
            postNotification(this, kNotifyDragEnded, 0, keyFlags(event->modifiers()));
            if (m_dragsAsClicks)
            {
                postNotification(
                  parentWidget(), kNotifyViewportClick, viewport, keyFlags(event->modifiers()));
            }
        }
    }
    // Every release that reaches this point also tests the label boxes, so a click on a label
    // marks it.
    selectLabelAt(pixel, (event->modifiers() & Qt::ControlModifier) != 0);
    m_dragViewport = -1;
    update();
}

// Empty hooks called on a left click or a left drag end in normal mode; subclasses override them.
void NGraphInter::onLeftClick(int, Qt::KeyboardModifiers)
{
}

void NGraphInter::onLeftDragEnd(int)
{
}

void NGraphInter::selectLabelAt(const QPoint& pixel, bool toggle)
{
    // The boxes of the viewport that was clicked, as it last drew them.
    const int viewport = viewportAt(pixel);
    NScene* scene = viewport >= 0 ? sceneOf(viewport) : nullptr;
    if (scene == nullptr || m_renderer == nullptr || m_settings.labelsHidden ||
        scene->view.labels.IsEmpty())
    {
        return;
    }
    NLabelList& labels = scene->view.labels;
    // Hit testing uses the label boxes as the renderer last drew them for this viewport; an index
    // outside the list is ignored.
    const int32_t hit = m_renderer->HitTestLabel(viewport, pixel.x(), pixel.y());
    if (hit < 0 || hit >= labels.Count())
    {
        return;
    }
    commitLabelMark(viewport, hit, toggle);
}

void NGraphInter::commitLabelMark(int viewport, int32_t index, bool toggle)
{
    NScene* scene = sceneOf(viewport);
    if (scene == nullptr || index < 0 || index >= scene->view.labels.Count())
    {
        return;
    }
    NLabelList& labels = scene->view.labels;
    // With toggle, only this label's mark flips between 0 and 1; otherwise Mark(-1) is called and
    // then Mark(index).
    if (toggle)
    {
        labels[index].marked = labels[index].marked ? 0 : 1;
    }
    else
    {
        labels.Mark(-1);
        labels.Mark(index);
    }
}

bool NGraphInter::grabScreenLabel(int viewport, const QPoint& pixel)
{
    NScene* scene = viewport >= 0 ? sceneOf(viewport) : nullptr;
    // Grabbing needs a renderer, shown labels and editable labels, and only screen labels can be
    // grabbed; any other press falls through to camera dragging.
    if (scene == nullptr || m_renderer == nullptr || m_settings.labelsHidden || !labelsEditable())
    {
        return false;
    }
    const NLabelList& labels = scene->view.labels;
    const int32_t hit = m_renderer->HitTestLabel(viewport, pixel.x(), pixel.y());
    if (hit < 0 || hit >= labels.Count() || !labels[hit].IsScreenLabel())
    {
        return false;
    }
    m_editedIndex = hit;
    // This unmoved copy is what every drag step offsets from and what leaveTool restores.
    m_editedOriginal = labels[hit];
    m_editMoved = false;
    beginDrag(pixel);
    setToolMode(kToolDragScreenLabel);
    return true;
}

void NGraphInter::dragScreenLabel(const QPoint& pixel)
{
    NScene* scene = m_dragViewport >= 0 ? sceneOf(m_dragViewport) : nullptr;
    if (scene == nullptr || !m_editedOriginal || m_editedIndex >= scene->view.labels.Count())
    {
        return;
    }
    // Comment labels stand at an offset from the window centre in units of the shorter
    // side: the box follows the mouse by the distance it moved since the press.
    const QSize size = framebufferSize();
    // Each step offsets the saved original by the whole movement since the press, so steps are not
    // added onto each other. For a press at (100, 100) and the mouse at (110, 100), the anchor and
    // the label point both move by the difference of the two ScreenLabelPosition results.
    const std::array<double, 2> from =
      ScreenLabelPosition(m_press.x(), m_press.y(), size.width(), size.height());
    const std::array<double, 2> to =
      ScreenLabelPosition(pixel.x(), pixel.y(), size.width(), size.height());
    NLabel moved = *m_editedOriginal;
    for (size_t k = 0; k < 2; ++k)
    {
        moved.anchor[k] += to[k] - from[k];
        moved.labelPoint[k] += to[k] - from[k];
    }
    // Moving back onto the press pixel clears m_editMoved.
    m_editMoved = pixel != m_press;
    previewLabel(m_dragViewport, m_editedIndex, moved);
    update();
}

void NGraphInter::releaseScreenLabel(const QPoint& pixel, Qt::KeyboardModifiers modifiers)
{
    const int viewport = m_dragViewport;
    const int32_t index = m_editedIndex;
    NScene* scene = viewport >= 0 ? sceneOf(viewport) : nullptr;
    if (scene != nullptr && m_editedOriginal && index < scene->view.labels.Count())
    {
        // Applied once more at the release pixel, so the list holds the final position that is
        // read next.
        dragScreenLabel(pixel);
        const NLabel moved = scene->view.labels[index];
        // Only a changed anchor is committed; a plain click leaves the label where it was and only
        // marks it.
        if (moved.anchor != m_editedOriginal->anchor)
        {
            commitLabelEdit(viewport, index, moved);
        }
        // A click on a comment label selects it like a click on any other label.
        commitLabelMark(viewport, index, (modifiers & Qt::ControlModifier) != 0);
    }
    // Reset whether or not the scene was still there, so the window always returns to normal mode.
    m_editedIndex = -1;
    m_editedOriginal.reset();
    m_dragViewport = -1;
    setToolMode(kToolNormal);
    postNotification(this, kNotifyToolFinished);
    update();
}

bool NGraphInter::startMovingLabelPoint(int32_t index)
{
    NScene* scene = toolScene();
    if (scene == nullptr || index < 0 || index >= scene->view.labels.Count() ||
        scene->view.labels[index].IsScreenLabel())
    {
        return false;
    }
    if (m_toolMode & kLabelToolGroup)
    {
        leaveTool();
    }
    m_editedIndex = index;
    m_editedOriginal = scene->view.labels[index];
    // The original is kept without the highlight, so restoring or committing it never leaves the
    // label lit; only the preview copy gets the highlight.
    m_editedOriginal->style.flags &= ~NLabelStyle::kHighlighted;
    m_editMoved = false;
    NLabel lit = *m_editedOriginal;
    lit.style.flags |= NLabelStyle::kHighlighted;
    previewLabel(0, index, lit);
    setToolMode(kToolMoveLabelPoint);
    // Labels are forced visible and picking is off until the tool ends; resetToolState turns
    // picking back on.
    m_settings.labelsHidden = false;
    if (m_renderer)
    {
        m_renderer->SetPickingAllowed(false);
    }
    update();
    return true;
}

NLabel NGraphInter::movedAnchor(const QPoint& pixel, bool pickObject)
{
    // Starts again from the saved original each time, so the result depends only on this pixel and
    // the latest pick.
    NLabel moved = *m_editedOriginal;
    moved.style.flags |= NLabelStyle::kHighlighted;
    NScene* scene = toolScene();
    if (scene == nullptr || !prepareForPick(0))
    {
        return moved;
    }
    if (pickObject)
    {
        int32_t object = -1;
        // The pick is repeated only with pickObject; on moves the depth and object of the last
        // pick stay, so the point slides at a fixed window depth.
        m_movedDepth = kEmptyWindowDepth;
        if (!scene->view.HasFlag(NViewState::kFlagImageView))
        {
            m_movedDepth = placementDepth(pixel, object);
        }
        // The pick's loaded index becomes the catalog index that labels store; a miss gives -1,
        // which leaves the label's object unchanged below.
        m_movedObject = object >= 0 ? static_cast<int16_t>(scene->CatalogIndex(object)) : -1;
    }
    // UnprojectPoint gets a copy, so m_movedDepth stays the same for later moves whatever the call
    // does with its depth argument.
    double used = m_movedDepth;
    const std::array<double, 3> anchor =
      toArray(m_renderer->UnprojectPoint(pixel.x(), pixel.y(), used));
    // A circle moves whole: its rim point keeps its place relative to the centre.
    for (size_t k = 0; k < 3; ++k)
    {
        moved.rimPoint[k] += anchor[k] - moved.anchor[k];
    }
    moved.anchor = anchor;
    if (m_movedObject >= 0)
    {
        moved.objectIndex = m_movedObject;
    }
    // A circle's derived data is recomputed from the moved anchor and rim point.
    if (moved.kind == NLabel::kCircle)
    {
        moved.ComputeCircle();
    }
    return moved;
}

void NGraphInter::releaseLabelPoint(const QPoint& pixel)
{
    // The release picks once more, so the final anchor lands on the surface under the release
    // pixel.
    NLabel moved = movedAnchor(pixel, true);
    moved.style.flags &= ~NLabelStyle::kHighlighted;
    const int32_t index = m_editedIndex;
    m_editedOriginal.reset();
    m_editedIndex = -1;
    // Tool state is reset before the commit, so commitLabelEdit runs with the window already back
    // in normal mode.
    resetToolState();
    commitLabelEdit(0, index, moved);
    postNotification(this, kNotifyToolFinished);
    update();
}

void NGraphInter::previewLabel(int viewport, int32_t index, const NLabel& label)
{
    NScene* scene = sceneOf(viewport);
    // Writes the label straight into the scene's list; an out-of-range index or a missing scene is
    // ignored.
    if (scene != nullptr && index >= 0 && index < scene->view.labels.Count())
    {
        scene->view.labels[index] = label;
    }
}

void NGraphInter::commitLabelEdit(int viewport, int32_t index, const NLabel& label)
{
    // The base commit is the same write as a preview and records nothing else.
    previewLabel(viewport, index, label);
}

int32_t NGraphInter::commitNewLabel(const NLabel& label, bool)
{
    // Returns the new label's index, the last one in the list, or -1 when there is no scene or
    // Append refuses; the second argument is not used here.
    NScene* scene = toolScene();
    if (scene == nullptr || !scene->view.labels.Append(label))
    {
        return -1;
    }
    return scene->view.labels.Count() - 1;
}

void NGraphInter::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pixel = pixelPosition(event->position());
    const NPickResult pick = pickAt(pixel);
    // Posted to this window and, when it has one, to its parent, with the pick's kind and index.
    postNotification(this, kNotifyDoubleClick, pick.kind, pick.index);
    if (parentWidget() != nullptr)
    {
        postNotification(parentWidget(), kNotifyDoubleClick, pick.kind, pick.index);
    }
}

void NGraphInter::zoomBy(int notches)
{
    NScene* scene = toolScene();
    if (scene == nullptr || notches == 0)
    {
        return;
    }
    NCamera camera = scene->view.camera;
    // The zoom works on a copy of viewport 0's camera, scaled from its first scale component, and
    // reaches the scene only through commitCamera.
    camera.transform.SetScale(WheelZoomScale(camera.transform.scale[0], notches));
    noteCameraMotion();
    commitCamera(0, camera);
    update();
}

void NGraphInter::wheelEvent(QWheelEvent* event)
{
    // 120 angle units make one notch, and any remainder is dropped: a delta of 60 does nothing and
    // 240 zooms two notches. Horizontal wheel movement is ignored.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
    {
        zoomBy(notches);
    }
    // Accepted even without a notch, so the event never goes on to the parent.
    event->accept();
}

void NGraphInter::focusOutEvent(QFocusEvent* event)
{
    // Only tools in kLabelToolGroup are left when the window loses focus.
    if (m_toolMode & kLabelToolGroup)
    {
        leaveTool();
    }
    NOpenGLWnd::focusOutEvent(event);
}

bool NGraphInter::startLabelTool(int32_t kind)
{
    NScene* scene = toolScene();
    if (scene == nullptr)
    {
        return false;
    }
    if (m_toolMode & kLabelToolGroup)
    {
        leaveTool();
    }
    // A full list takes no more labels: placing one more is refused rather than
    // overwriting or dropping a label the user already has.
    if (scene->view.labels.IsFull())
    {
        return false;
    }
    // emplace replaces any label still being placed; the kind decides the tool mode and how many
    // points the label needs.
    NLabel& label = m_placing.emplace(kind);
    label.style.flags &= ~NLabelStyle::kShowAlwaysByProgram;
    // In an image view the label is always shown by the program; otherwise that flag starts
    // cleared.
    if (scene->view.HasFlag(NViewState::kFlagImageView))
    {
        label.style.flags |= NLabelStyle::kShowAlwaysByProgram;
    }
    m_placedPixels.clear();
    m_placedDepths.clear();
    setToolMode(kind == NLabel::kScreen ? kToolPlaceScreenLabel : kToolPlaceModelLabel);
    m_settings.labelsHidden = false;
    // Tracking lets moves without a button redraw the preview at the cursor.
    setMouseTracking(true);
    if (m_renderer)
    {
        m_renderer->SetPickingAllowed(false);
    }
    update();
    return true;
}

void NGraphInter::leaveTool()
{
    // An unfinished new label was never part of the scene: it simply goes. A label that
    // was being dragged or whose anchor was being moved goes back to where it was.
    NScene* scene = toolScene();
    if (m_editedOriginal &&
        (m_toolMode == kToolDragScreenLabel || m_toolMode == kToolMoveLabelPoint))
    {
        // A screen label drag lives in the drag's viewport, and an anchor move in viewport 0.
        const int viewport = m_toolMode == kToolDragScreenLabel ? m_dragViewport : 0;
        NScene* edited = viewport >= 0 ? sceneOf(viewport) : nullptr;
        if (edited != nullptr && m_editedIndex >= 0 && m_editedIndex < edited->view.labels.Count())
        {
            previewLabel(viewport, m_editedIndex, *m_editedOriginal);
        }
    }
    if (scene != nullptr && m_toolMode == kToolMoveLabelPoint)
    {
        // Clears the highlight on every label of the scene, not only on the edited one.
        for (NLabel& label : scene->view.labels)
        {
            label.style.flags &= ~NLabelStyle::kHighlighted;
        }
    }
    m_editedOriginal.reset();
    m_editedIndex = -1;
    resetToolState();
    update();
}

void NGraphInter::resetToolState()
{
    // Drops the label being placed and its points, and returns to normal mode with tracking off
    // and picking on.
    m_placing.reset();
    m_placedPixels.clear();
    m_placedDepths.clear();
    setToolMode(kToolNormal);
    setMouseTracking(false);
    if (m_renderer)
    {
        m_renderer->SetPickingAllowed(true);
    }
}

std::optional<double> NGraphInter::pickDepthIn(const QRect& rect)
{
    if (!prepareForPick(0))
    {
        return std::nullopt;
    }
    m_renderer->SetPickingAllowed(true);
    // QRect's right() and bottom() are the last pixels inside the rectangle, so one is added to
    // each: QRect(10, 10, 80, 16) passes 10, 10, 90, 26.
    const ObjectHit hit =
      m_renderer->PickObject(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    m_renderer->SetPickingAllowed(false);
    // Returns null when no object was hit, so callers can fall back to a depth of their own.
    if (hit.index < 0)
    {
        return std::nullopt;
    }
    return static_cast<double>(hit.depth);
}

int NGraphInter::pointsNeeded() const
{
    if (!m_placing)
    {
        return 0;
    }
    // A circle needs its centre, its rim and its line end; other model labels need an anchor and a
    // label point.
    return m_placing->kind == NLabel::kCircle ? 3 : 2;
}

double NGraphInter::placementDepth(const QPoint& pixel, int32_t& object)
{
    object = -1;
    if (!prepareForPick(0))
    {
        return kEmptyWindowDepth;
    }
    m_renderer->SetPickingAllowed(true);
    // Picks in a small box around the pixel, from one pixel less to one pixel more on each axis.
    const ObjectHit hit =
      m_renderer->PickObject(pixel.x() - 1, pixel.y() - 1, pixel.x() + 1, pixel.y() + 1);
    m_renderer->SetPickingAllowed(false);
    object = hit.index;
    const bool objectHit = hit.index >= 0;
    // On a miss, the scene's average depth is passed to LabelPointDepth, and object keeps the
    // pick's negative index.
    return LabelPointDepth(objectHit, hit.depth, objectHit ? 0.0 : m_renderer->AverageSceneDepth());
}

void NGraphInter::setLabelTextFromObject(NLabel& label, int32_t loadedObject)
{
    NScene* scene = toolScene();
    if (scene == nullptr || loadedObject < 0 || loadedObject >= scene->LoadedCount())
    {
        return;
    }
    const NMesh* mesh = scene->objects[static_cast<size_t>(loadedObject)];
    if (mesh == nullptr)
    {
        return;
    }
    const std::u16string latin = ObjectLatinName(mesh->name, mesh->systemMask);
    const std::u16string translated =
      TranslateName(ObjectBaseName(mesh->name), mesh->systemMask, CurrentLanguage());
    NStringArray lines;
    // Name mode 0 gives the Latin name alone, 2 gives the translated name with the Latin name in
    // parentheses below it, and any other value gives the translated name alone.
    switch (m_labelNameMode)
    {
        case 0:
            lines.push_back(latin);
            break;
        case 2:
            lines.push_back(translated);
            lines.push_back(u"(" + latin + u")");
            break;
        default:
            lines.push_back(translated);
            break;
    }
    label.SetText(lines);
}

void NGraphInter::labelToolPress(const QPoint& pixel)
{
    NScene* scene = toolScene();
    if (scene == nullptr || !m_placing || m_toolMode != kToolPlaceModelLabel)
    {
        return;
    }
    NLabel& label = *m_placing;
    double depth = kEmptyWindowDepth;
    int32_t object = -1;
    if (!scene->view.HasFlag(NViewState::kFlagImageView))
    {
        depth = placementDepth(pixel, object);
    }
    // Presses after enough points change nothing, although the pick above has already run.
    if (m_placedPixels.size() >= static_cast<size_t>(pointsNeeded()))
    {
        return;
    }
    // Only the first point can bind the label to an object and name it; in an image view without
    // an object, the text is set empty.
    if (m_placedPixels.empty())
    {
        if (object >= 0)
        {
            label.objectIndex = static_cast<int16_t>(scene->CatalogIndex(object));
            setLabelTextFromObject(label, object);
        }
        else if (scene->view.HasFlag(NViewState::kFlagImageView))
        {
            label.SetText(std::u16string(u""));
        }
    }
    double used = depth;
    const NVec3d point = m_renderer->UnprojectPoint(pixel.x(), pixel.y(), used);
    m_placedPixels.push_back(pixel);
    m_placedDepths.push_back(used);
    // The first point is the anchor and a circle's second point is its rim. Every point, including
    // the latest, becomes the label point, so the label follows the last press.
    if (m_placedPixels.size() == 1)
    {
        label.anchor = toArray(point);
    }
    else if (label.kind == NLabel::kCircle && m_placedPixels.size() == 2)
    {
        label.rimPoint = toArray(point);
    }
    label.labelPoint = toArray(point);
    update();
}

void NGraphInter::labelToolRelease(const QPoint& pixel)
{
    NScene* scene = toolScene();
    if (scene == nullptr || !m_placing)
    {
        leaveTool();
        return;
    }
    NLabel& label = *m_placing;
    if (m_toolMode == kToolPlaceScreenLabel)
    {
        const QSize size = framebufferSize();
        const std::array<double, 2> position =
          ScreenLabelPosition(pixel.x(), pixel.y(), size.width(), size.height());
        // Screen labels mark their points as far off the model.
        label.anchor = { position[0], position[1], 1e9 };
        label.labelPoint = label.anchor;
        label.style.flags |= NLabelStyle::kOmitLine;
        if (label.style.textLines.empty())
        {
            // A comment label without text gets the default comment string.
            label.SetText(std::u16string(LString(strings::kMyComment)));
        }
        label.loaded = 1; // placed: from now on it is drawn like a label read from a file
        // The second argument is true for screen labels, and the edit notification is posted only
        // when the append worked.
        const int32_t index = commitNewLabel(label, true);
        resetToolState();
        if (index >= 0)
        {
            postNotification(this, kNotifyEditNewLabel, index);
        }
        postNotification(this, kNotifyToolFinished);
        update();
        return;
    }
    // A release that leaves fewer than pointsNeeded points keeps the tool running.
    if (m_toolMode != kToolPlaceModelLabel ||
        m_placedPixels.size() < static_cast<size_t>(pointsNeeded()))
    {
        // More points to come: the next press adds one.
        update();
        return;
    }
    // Complete: the label faces the viewer as the model is seen now.
    const std::array<float, 4>& q = scene->view.camera.transform.rotation;
    // The conjugate inverts the unit rotation, and rotating (0, 0, -1) by it takes that window
    // direction into model coordinates.
    const std::array<float, 4> inverse{ -q[0], -q[1], -q[2], q[3] };
    label.normal = RotateByQuaternion(inverse, { 0.0, 0.0, -1.0 });
    if (!scene->view.HasFlag(NViewState::kFlagImageView))
    {
        double depth = m_placedDepths.front();
        if (label.kind == NLabel::kCircle)
        {
            // The nearest surface under the circle or under its leader line; when
            // neither covers anything, the nearer of the placed points' depths.
            const QPoint centre = m_placedPixels[0];
            const QPoint rim = m_placedPixels[1];
            const QPoint end = m_placedPixels.back();
            // r is the distance from centre to rim, rounded up. A centre at (100, 100) and a rim
            // at (103, 104) give r = 5, so the square from (95, 95) to (105, 105) is picked.
            const int r =
              static_cast<int>(std::ceil(std::hypot(rim.x() - centre.x(), rim.y() - centre.y())));
            const std::optional<double> circle = pickDepthIn(QRect(
              QPoint(centre.x() - r, centre.y() - r), QPoint(centre.x() + r, centre.y() + r)));
            const std::optional<double> line = pickDepthIn(QRect(rim, end).normalized());
            if (circle || line)
            {
                // value_or(1.0) makes a side that hit nothing lose to a side that did, whenever
                // hit depths are below 1.0.
                depth = std::min(circle.value_or(1.0), line.value_or(1.0));
            }
            else
            {
                depth = std::min(m_placedDepths[0], m_placedDepths[1]);
            }
        }
        else if (label.objectIndex < 0)
        {
            // The pick in the label's box around the release point; on the background
            // the depth the anchor was placed at stays.
            depth = pickDepthIn(QRect(pixel.x() - 40, pixel.y() - 8, 80, 16)).value_or(depth);
        }
        else
        {
            // A label on an object stands kObjectLabelLift in front of the depth of its first
            // point.
            depth = m_placedDepths.front() - kObjectLabelLift;
        }
        label.depth = static_cast<float>(depth);
        // The points again at the label's depth, where they were placed on the screen,
        // so a circle lies in one plane in front of the surfaces it covers. The anchor of
        // a label on an object stays on the surface it points at: the lift in front of
        // it is a window depth, which in model units can be a good part of the body, so
        // the pointer's end would float off the structure once the model is turned.
        std::vector<NVec3d> points;
        for (const QPoint& placed : m_placedPixels)
        {
            double used = depth;
            points.push_back(m_renderer->UnprojectPoint(placed.x(), placed.y(), used));
        }
        // A label on an object keeps the anchor it was given at the first press.
        if (label.kind == NLabel::kCircle || label.objectIndex < 0)
        {
            label.anchor = toArray(points.front());
        }
        if (label.kind == NLabel::kCircle)
        {
            label.rimPoint = toArray(points[1]);
        }
        label.labelPoint = toArray(points.back());
    }
    if (label.kind == NLabel::kCircle)
    {
        // A circle label's box stands at its line end: the third point placed.
        label.lineEnd = label.labelPoint;
        label.ComputeCircle();
    }
    label.loaded = 1; // placed: from now on it is drawn like a label read from a file
    // Only labels without an object get the new-label edit notification; labels on an object
    // already got their text from the object at the first press.
    const bool withoutObject = label.objectIndex < 0;
    const int32_t index = commitNewLabel(label, withoutObject);
    resetToolState();
    if (withoutObject && index >= 0)
    {
        postNotification(this, kNotifyEditNewLabel, index);
    }
    postNotification(this, kNotifyToolFinished);
    update();
}

void NGraphInter::prepareRenderScene(int viewport, NRenderScene& scene)
{
    // Cleared first, so viewports other than 0, and frames with no label being placed, draw no
    // preview.
    scene.labelBeingPlaced = nullptr;
    scene.placedPoints = 0;
    if (viewport != 0 || !m_placing)
    {
        return;
    }
    // Points into m_placing itself, so the pointer is valid only while that label is being placed.
    scene.labelBeingPlaced = &*m_placing;
    scene.placedPoints = static_cast<int>(m_placedPixels.size());
    scene.cursorX = m_cursor.x();
    scene.cursorY = m_cursor.y();
}

} // namespace corvane::ui
