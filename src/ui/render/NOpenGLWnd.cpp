/*
 * Implements the base 3D window: it draws every viewport's scene through a scene renderer whose GL
 * resources are shared with the other 3D windows, and turns mouse drags into camera changes.
 * initializeGL builds the renderer. layoutViewports fits it to the framebuffer size. Before each
 * frame, paintGL rebuilds the render scenes from sceneOf() and hands them to DrawSceneFrame. The
 * camera-change path runs from press (beginDrag) to move (applyCameraDrag) and ends in
 * commitCamera, which writes into the scene. renderTransition reuses paintGL through synchronous
 * repaints, passing its per-frame camera and selection in member fields that it clears when it
 * finishes.
 */
#include "ui/render/NOpenGLWnd.h"

#include "model/NModel.h"
#include "render/NGlResources.h"
#include "render/NRenderError.h"
#include "ui/render/NGLListServer.h"
#include "ui/render/NNotifyEvent.h"
#include "views/MainViewCommands.h"
#include "views/NScene.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace corvane::ui
{

NOpenGLWnd::NOpenGLWnd(QWidget* parent)
  : QOpenGLWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

NOpenGLWnd::~NOpenGLWnd()
{
    // Buffers and lists go away while a context of their share group is current.
    if (context() != nullptr)
    {
        makeCurrent();
        m_renderer.reset();
        m_resources.reset();
        doneCurrent();
    }
}

QSize NOpenGLWnd::framebufferSize() const
{
    // Framebuffer size is the widget size times the device pixel ratio, rounded; an 800×600 widget
    // at ratio 1.25 gives 1000×750.
    const qreal ratio = devicePixelRatioF();
    return { static_cast<int>(std::lround(width() * ratio)),
             static_cast<int>(std::lround(height() * ratio)) };
}

void NOpenGLWnd::initializeGL()
{
    // Only the first window to initialise creates the shared glyph lists and mesh buffers; later
    // windows reuse that object, so all windows use the same resources.
    m_resources = NGLListServer::sharedResources();
    if (!m_resources)
    {
        // No context window yet: the first 3D window creates the group's resources.
        m_resources = std::make_shared<NGlResources>(&resolveGlProc);
        NGLListServer::setSharedResources(m_resources);
    }
    NSceneRenderer::InitialiseContext();
    // The renderer needs the context prepared by InitialiseContext, and it takes the window's
    // stored settings so that settings changed before the context existed still apply.
    m_renderer = std::make_unique<NSceneRenderer>(m_resources);
    m_renderer->Settings() = m_settings;
    // A window that was created stores its result: a healthy start clears the code.
    NRenderError::SetCreationResult(0);
    layoutViewports();
}

void NOpenGLWnd::layoutViewports()
{
    if (m_renderer)
    {
        const QSize size = framebufferSize();
        // Flags and backgrounds are copied in before Resize because the layout depends on them
        // when it places the viewports.
        m_renderer->Layout().flags = m_layoutFlags;
        m_renderer->Layout().backgrounds = m_backgrounds;
        m_renderer->Resize(size.width(), size.height(), viewportCount());
    }
}

void NOpenGLWnd::setBackground(int index, NBackgroundStyle background)
{
    // Every index other than 0 selects record 1, the selected-viewport background.
    m_backgrounds[index == 0 ? 0 : 1] = background;
    if (m_renderer)
    {
        // Changing a background does not move any viewport, so it is copied without a relayout.
        m_renderer->Layout().backgrounds = m_backgrounds;
    }
    update();
}

void NOpenGLWnd::setLayoutFlags(uint32_t flags)
{
    m_layoutFlags = flags;
    layoutViewports();
    update();
}

QRect NOpenGLWnd::viewportRect(int viewport) const
{
    if (!m_renderer || viewport < 0 ||
        viewport >= static_cast<int>(m_renderer->Layout().viewports.size()))
    {
        return {};
    }
    const NPixelRect& rect = m_renderer->Layout().viewports[static_cast<size_t>(viewport)];
    const qreal ratio = devicePixelRatioF();
    // The renderer's rectangles count y from the bottom of the framebuffer; here y is flipped to
    // count from the top. With a 600-pixel framebuffer and y=100, height=200, top is 300, which
    // becomes 150 widget pixels at ratio 2.
    const int top = framebufferSize().height() - (rect.y + rect.height);
    return QRect(static_cast<int>(rect.x / ratio),
                 static_cast<int>(top / ratio),
                 static_cast<int>(rect.width / ratio),
                 static_cast<int>(rect.height / ratio));
}

void NOpenGLWnd::resizeGL(int, int)
{
    layoutViewports();
}

RenderSceneBuilder& NOpenGLWnd::builderOf(int viewport)
{
    if (static_cast<int>(m_builders.size()) <= viewport)
    {
        // The vector grows on demand: asking for viewport 3 when one builder exists resizes it to
        // 4, and the existing builders are kept.
        m_builders.resize(static_cast<size_t>(viewport) + 1);
    }
    return m_builders[static_cast<size_t>(viewport)];
}

std::vector<NRenderScene*> NOpenGLWnd::buildRenderScenes()
{
    const int count = viewportCount();
    static const NMaterialList kNoMaterials;
    const NMaterialList& materials = m_model ? m_model->Materials() : kNoMaterials;
    std::vector<NScene*> sources;
    sources.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
    {
        // A viewport without a scene contributes a null entry, so each index still matches its
        // viewport.
        sources.push_back(sceneOf(i));
    }
    std::vector<NRenderScene*> scenes = BuildRenderScenes(m_builders, sources, materials, m_shift);
    for (int i = 0; i < count; ++i)
    {
        if (scenes[static_cast<size_t>(i)] != nullptr)
        {
            prepareRenderScene(i, *scenes[static_cast<size_t>(i)]);
        }
    }
    // Transition fading applies only to viewport 0. An object's index is also its index into the
    // target selection, and its state combines its present selected flag with that target byte.
    if (m_transitionSelection != nullptr && !scenes.empty() && scenes[0] != nullptr)
    {
        NRenderScene& render = *scenes[0];
        for (size_t i = 0; i < render.objects.size(); ++i)
        {
            render.objects[i].transitionState = static_cast<uint8_t>(
              TransitionState(render.objects[i].selected != 0,
                              m_transitionSelection->Get(static_cast<int32_t>(i)) != 0));
        }
    }
    return scenes;
}

void NOpenGLWnd::setHighlighted(std::vector<uint8_t> highlighted)
{
    m_highlighted = std::move(highlighted);
    update();
}

NFrameState NOpenGLWnd::frameState() const
{
    return { m_layoutFlags, m_backgrounds, m_settings, m_highlighted, m_selectedViewports };
}

void NOpenGLWnd::paintGL()
{
    if (!m_renderer)
    {
        return;
    }
    const QSize size = framebufferSize();
    if (size.isEmpty())
    {
        return;
    }
    // A hidden window is never drawn; update() only asks for a later paint.
    if (!isVisible())
    {
        // Qt paints once on the resize that comes with showing the window and again when
        // it is exposed: drawing the whole model twice would double the wait for the
        // first picture, so the hidden paint only asks for the visible one.
        update();
        return;
    }
    const int count = viewportCount();
    const NFrameState state = frameState();
    m_renderer->SetReducedDetail(m_moving);
    const std::vector<NRenderScene*> scenes = buildRenderScenes();
    // The previous code is kept so the signal fires only when a healthy frame is followed by a
    // failing one, not on every failing frame.
    const uint32_t before = m_lastError;
    m_lastError = DrawSceneFrame(*m_renderer,
                                 &state,
                                 size.width(),
                                 size.height(),
                                 scenes,
                                 m_frameT,
                                 m_frameCamera ? &*m_frameCamera : nullptr);
    if (m_lastError != 0 && before == 0)
    {
        emit renderErrorRaised(m_lastError);
    }
    // Only a single-viewport window reports its direction. m_lastDirection starts at −2, outside
    // the listed directions, so the first such frame always emits.
    if (count == 1 && m_renderer->StandardDirection() != m_lastDirection)
    {
        m_lastDirection = m_renderer->StandardDirection();
        emit standardDirectionChanged(m_lastDirection);
    }
}

void NOpenGLWnd::redrawNow()
{
    if (isVisible())
    {
        // repaint() paints synchronously, which renderTransition relies on. update() only
        // schedules a paint.
        repaint();
    }
    else
    {
        update();
    }
}

NCamera NOpenGLWnd::renderTransition(int frames,
                                     const NCamera* target,
                                     const NStateArray* targetSelection,
                                     Framing framing)
{
    NScene* scene = sceneOf(0);
    if (scene == nullptr)
    {
        return target ? *target : NCamera{};
    }
    // These are copies, so the scene's own selection and camera are never changed here.
    const NStateArray selection = targetSelection ? *targetSelection : scene->selection;
    NCamera end = target ? *target : scene->view.camera;
    {
        // A throwaway scene with the same objects, view flags and target selection is used only to
        // fit the end camera's box, as framing asks.
        NScene targetScene;
        targetScene.view.flags = scene->view.flags;
        targetScene.objects = scene->objects;
        targetScene.selection.Assign(selection);
        if (framing == Framing::All)
        {
            targetScene.FrameAll(end);
        }
        else
        {
            targetScene.Frame(end);
        }
    }
    // Returning end without animating still gives the caller the fitted camera.
    if (frames <= 0 || !m_renderer || !isVisible())
    {
        // No animation: the end state at once.
        update();
        return end;
    }
    NCamera start = m_renderer->WorkingCamera();
    NCamera shownEnd = end;
    // In image view the animation starts from a reset camera in standard orientation 1 at scale
    // 0.05 and ends at a reset camera, so the returned camera is the reset one.
    if (scene->view.HasFlag(NViewState::kFlagImageView))
    {
        start.Reset();
        start.transform.rotation = StandardOrientation(1);
        start.transform.SetScale(0.05);
        shownEnd.Reset();
    }
    // With frames = 4, t runs 0.25, 0.5, 0.75, 1.0; the last frame draws exactly shownEnd.
    const float step = 1.0f / static_cast<float>(frames);
    for (int i = 1; i <= frames; ++i)
    {
        noteCameraMotion();
        const float t = static_cast<float>(i) * step;
        m_frameCamera = NCamera::Interpolate(start, shownEnd, t);
        m_frameT = t;
        // The render scene is rebuilt inside the paint, with each object's transition
        // state from its present and its target selection byte.
        m_transitionSelection = &selection;
        repaint();
    }
    m_transitionSelection = nullptr;
    m_frameCamera.reset();
    m_frameT = 0.0f;
    update();
    return shownEnd;
}

QPoint NOpenGLWnd::pixelPosition(const QPointF& position) const
{
    const qreal ratio = devicePixelRatioF();
    return { static_cast<int>(std::floor(position.x() * ratio)),
             static_cast<int>(std::floor(position.y() * ratio)) };
}

int NOpenGLWnd::viewportAt(const QPoint& pixel) const
{
    if (!m_renderer)
    {
        return viewportCount() > 0 ? 0 : -1;
    }
    const int heightPx = framebufferSize().height();
    // Layout hit testing uses bottom-up rows. In a 600-pixel framebuffer, mouse row 0 becomes row
    // 599.
    return m_renderer->Layout().HitTest(pixel.x(), heightPx - 1 - pixel.y());
}

bool NOpenGLWnd::prepareForPick(int viewport)
{
    if (!m_renderer || context() == nullptr)
    {
        return false;
    }
    // The context is left current after return so that the caller's pick or read runs in it.
    makeCurrent();
    m_renderer->SetCurrentViewport(viewport);
    return true;
}

void NOpenGLWnd::beginDrag(const QPoint& pixel)
{
    m_press = pixel;
    m_last = pixel;
    m_dragViewport = viewportAt(pixel);
    NScene* scene = m_dragViewport >= 0 ? sceneOf(m_dragViewport) : nullptr;
    if (scene && m_renderer)
    {
        const NPixelRect rect = m_renderer->Layout().viewports[static_cast<size_t>(m_dragViewport)];
        // The pan start is taken from the camera at press time, because panning is measured from
        // the press point rather than from the previous move.
        m_panStart = PanStartFor(scene->view.camera.transform, rect.width, rect.height);
    }
}

bool NOpenGLWnd::applyCameraDrag(const QPoint& pixel)
{
    if (m_dragViewport < 0 || !m_renderer ||
        m_dragViewport >= static_cast<int>(m_renderer->Layout().viewports.size()))
    {
        return false;
    }
    NScene* scene = sceneOf(m_dragViewport);
    if (scene == nullptr)
    {
        return false;
    }
    const NPixelRect rect = m_renderer->Layout().viewports[static_cast<size_t>(m_dragViewport)];
    if (rect.IsEmpty())
    {
        return false;
    }
    NCamera camera = scene->view.camera;
    NTransform& transform = camera.transform;
    // Points inside the viewport, y counted from its top.
    const int top = framebufferSize().height() - (rect.y + rect.height);
    const int x = pixel.x() - rect.x;
    const int y = pixel.y() - top;
    const int lastX = m_last.x() - rect.x;
    const int lastY = m_last.y() - top;
    // Rotations are incremental, from the last point to this one. Panning uses the total offset
    // since the press, applied to m_panStart. The axis modes use only the horizontal movement.
    switch (m_dragMode)
    {
        case kDragTrackball:
            // The trackball is disabled in image view, and a move that does not change the point
            // does nothing.
            if (pixel == m_last || scene->view.HasFlag(NViewState::kFlagImageView))
            {
                return false;
            }
            transform.rotation = m_rotations.Apply(
              TrackballRotation(lastX, lastY, x, y, rect.width, rect.height), transform.rotation);
            break;
        case kDragVerticalAxis:
        case kDragHorizontalAxis:
            transform.rotation =
              m_rotations.Apply(AxisDragRotation(m_dragMode, x - lastX), transform.rotation);
            break;
        case kDragPan:
            ApplyPan(transform,
                     m_panStart,
                     pixel.x() - m_press.x(),
                     pixel.y() - m_press.y(),
                     rect.width,
                     rect.height);
            break;
        default:
            return false;
    }
    // m_last is advanced only when the camera changed, so a refused move is measured again from
    // the same point.
    m_last = pixel;
    noteCameraMotion();
    commitCamera(m_dragViewport, camera);
    return true;
}

void NOpenGLWnd::noteCameraMotion()
{
    // Nothing happens unless the camera is already moving or the model asks for reduced detail
    // while moving.
    if (!m_moving && (m_model == nullptr || !m_model->UseReducedDetail()))
    {
        return;
    }
    // The single-shot flag also marks that the timeout is connected, so the lambda is connected
    // only on the first call.
    if (!m_restTimer.isSingleShot())
    {
        m_restTimer.setSingleShot(true);
        connect(&m_restTimer,
                &QTimer::timeout,
                this,
                [this]
                {
                    m_moving = false;
                    update();
                });
    }
    m_moving = true;
    // Each motion restarts the timer. The full-detail frame comes 250 ms after the last motion,
    // when the lambda clears m_moving and schedules a paint.
    m_restTimer.start(kRestMilliseconds);
}

void NOpenGLWnd::commitCamera(int viewport, const NCamera& camera)
{
    if (NScene* scene = sceneOf(viewport))
    {
        scene->view.camera = camera;
    }
}

void NOpenGLWnd::setToolMode(int mode)
{
    m_toolMode = mode;
    updateCursor();
}

void NOpenGLWnd::updateCursor()
{
    switch (m_toolMode)
    {
        case kToolPanBothButtons:
            setCursor(Qt::SizeAllCursor);
            break;
        case kToolPlaceModelLabel:
        case kToolMoveLabelPoint:
        case kToolPlaceScreenLabel:
            setCursor(Qt::CrossCursor);
            break;
        case kToolDragScreenLabel:
            setCursor(Qt::ClosedHandCursor);
            break;
        default:
            // With no special tool, the cursor follows the drag mode: a pan arrow when panning,
            // otherwise the normal arrow.
            setCursor(m_dragMode == kDragPan ? Qt::SizeAllCursor : Qt::ArrowCursor);
            break;
    }
}

void NOpenGLWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint pixel = pixelPosition(event->position());
    if (event->button() == Qt::LeftButton)
    {
        m_leftDown = true;
    }
    else if (event->button() == Qt::RightButton)
    {
        m_rightDown = true;
    }
    // Each press sets the drag's starting point and viewport, whichever button was pressed.
    m_fine = (event->modifiers() & Qt::ShiftModifier) != 0;
    beginDrag(pixel);
}

void NOpenGLWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pixel = pixelPosition(event->position());
    // Moves with no button held never change the camera. applyCameraDrag has already written the
    // camera, so update() only schedules the frame.
    if ((m_leftDown || m_rightDown) && pixel != m_last && applyCameraDrag(pixel))
    {
        update();
    }
}

void NOpenGLWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_leftDown = false;
    }
    else if (event->button() == Qt::RightButton)
    {
        m_rightDown = false;
    }
}

void NOpenGLWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // These keys go to the parent as a navigation notification and are accepted, so the
            // base widget never sees them.
            postNotification(parentWidget(), kNotifyNavigationKey, event->key(), 0);
            event->accept();
            return;
        default:
            QOpenGLWidget::keyPressEvent(event);
    }
}

} // namespace corvane::ui
