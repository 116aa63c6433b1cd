#pragma once

#include "core/NStateArray.h"
#include "render/InteractionCodes.h"
#include "render/InteractionMath.h"
#include "render/NSceneRenderer.h"
#include "ui/render/RenderSceneBuilder.h"
#include "ui/render/SceneFrame.h"

#include <QOpenGLWidget>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace corvane
{
class NModel;
class NScene;
class NGlResources;
} // namespace corvane

namespace corvane::ui
{

// A 3D window: draws the scenes of its viewports with the scene renderer in a context
// shared with every other 3D window, and turns mouse drags into camera changes
// (trackball, rotation about one axis, panning). Derived windows add picking, labels
// and thumbnails. Mouse positions are taken in framebuffer pixels (device pixel ratio
// applied), y down.
class NOpenGLWnd : public QOpenGLWidget
{
    Q_OBJECT

  public:
    explicit NOpenGLWnd(QWidget* parent = nullptr);
    ~NOpenGLWnd() override;

    // The catalog whose materials the scenes' objects use (the colour sets read them).
    void setModel(NModel* model)
    {
        m_model = model;
    }
    NModel* model() const
    {
        return m_model;
    }
    // Hue placement of automatic colours ("shift" setting).
    void setColourShift(int shift)
    {
        m_shift = shift;
    }
    int colourShift() const
    {
        return m_shift;
    }
    // What the next frame hands the renderer (layout flags, backgrounds, settings,
    // highlights, selected viewports): an offscreen picture drawn with it shows what the
    // window shows.
    NFrameState frameState() const;

    virtual int viewportCount() const = 0;
    virtual NScene* sceneOf(int viewport) const = 0;

    // Null until the window's context exists.
    NSceneRenderer* renderer() const
    {
        return m_renderer.get();
    }
    NRenderSettings& settings()
    {
        return m_settings;
    }
    // The highlight byte of every loaded object of viewport 0's scene.
    void setHighlighted(std::vector<uint8_t> highlighted);
    const std::vector<uint8_t>& highlighted() const
    {
        return m_highlighted;
    }

    // Draws the window now (not only schedules it).
    void redrawNow();
    // How the camera at the end of a transition frames the scene.
    enum class Framing
    {
        Selection, // the selected objects (every object when none is selected)
        All        // every loaded object, whatever the selection
    };
    // The animated change from the present camera to the target camera (the scene's own
    // camera when null), fading objects towards the target selection (the present one
    // when null), in that many frames; frames ≤ 0 only schedules a redraw. Viewport 0's
    // scene. Returns the camera of the last frame, with its box fitted as framing says; the
    // scene is not changed: the caller hands the result to whoever owns the scene.
    NCamera renderTransition(int frames,
                             const NCamera* target = nullptr,
                             const NStateArray* targetSelection = nullptr,
                             Framing framing = Framing::Selection);

    // The render error code of the last frame (0 when healthy).
    uint32_t lastRenderError() const
    {
        return m_lastError;
    }

    int dragMode() const
    {
        return m_dragMode;
    }
    int toolMode() const
    {
        return m_toolMode;
    }
    void setVerticalAxisOnly(bool on)
    {
        m_verticalAxisOnly = on;
    }
    bool verticalAxisOnly() const
    {
        return m_verticalAxisOnly;
    }
    // The framebuffer size in pixels.
    QSize framebufferSize() const;
    // Viewport layout flags (NViewportLayout::kGrid, ...); the layout is redone.
    void setLayoutFlags(uint32_t flags);
    // Background record 0 (normal) or 1 (selected viewport): colour and gradient style.
    void setBackground(int index, NBackgroundStyle background);
    const NBackgroundStyle& background(int index) const
    {
        return m_backgrounds[index == 0 ? 0 : 1];
    }
    // The rectangle of viewport i in widget coordinates (y down); empty when none.
    QRect viewportRect(int viewport) const;

  signals:
    // Emitted after a frame that set the render error code.
    void renderErrorRaised(quint32 code);
    // The standard direction (0 … 5, −1) the single viewport was last drawn along.
    void standardDirectionChanged(int direction);

  protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Framebuffer pixel position of a mouse event (y down).
    QPoint pixelPosition(const QPointF& position) const;
    // The viewport under a framebuffer point (y down), −1 for none.
    int viewportAt(const QPoint& pixel) const;
    // Makes the context current and the renderer ready for a pick or a read; false when
    // the window has no context yet.
    bool prepareForPick(int viewport);

    // The press part every button shares: press point, last point and pan start.
    void beginDrag(const QPoint& pixel);
    // Applies the drag mode for a move to pixel; true when the camera changed.
    bool applyCameraDrag(const QPoint& pixel);

    void setToolMode(int mode);
    void setDragMode(int mode)
    {
        m_dragMode = mode;
    }
    virtual void updateCursor();

    // The camera moves: frames are drawn with the coarser meshes until it has rested for
    // kRestMilliseconds, then once more in full detail.
    void noteCameraMotion();
    static constexpr int kRestMilliseconds = 250;
    bool drawsReducedDetail() const
    {
        return m_moving;
    }

    // A drag, the wheel or a key moved the camera of a viewport. Windows whose scenes
    // belong to a document hand it on; this one writes the scene's camera.
    virtual void commitCamera(int viewport, const NCamera& camera);

    // The render scenes of every viewport, rebuilt before each frame.
    std::vector<NRenderScene*> buildRenderScenes();
    RenderSceneBuilder& builderOf(int viewport);
    // Adds what a derived window draws on top of the scene (the label being placed).
    virtual void prepareRenderScene(int viewport, NRenderScene& scene)
    {
        (void)viewport;
        (void)scene;
    }

    // Applies the layout flags and lays the viewports out for the present size.
    void layoutViewports();

    NModel* m_model = nullptr;
    int m_shift = 0;
    bool m_moving = false;
    QTimer m_restTimer;
    uint32_t m_layoutFlags = 0;
    std::array<NBackgroundStyle, 2> m_backgrounds{ NViewportLayout{}.backgrounds };
    NRenderSettings m_settings;
    std::unique_ptr<NSceneRenderer> m_renderer;
    std::shared_ptr<NGlResources> m_resources;
    std::vector<RenderSceneBuilder> m_builders;
    std::vector<uint8_t> m_highlighted;
    std::vector<uint8_t> m_selectedViewports;

    // The frame being drawn: transition factor and the camera that replaces the scenes'.
    float m_frameT = 0.0f;
    std::optional<NCamera> m_frameCamera;
    // During a transition: the selection the objects fade towards.
    const NStateArray* m_transitionSelection = nullptr;
    uint32_t m_lastError = 0;
    int m_lastDirection = -2;

    int m_dragMode = kDragTrackball;
    bool m_verticalAxisOnly = false;
    int m_toolMode = kToolNormal;
    bool m_leftDown = false;
    bool m_rightDown = false;
    bool m_fine = false;
    QPoint m_press;
    QPoint m_last;
    int m_dragViewport = -1;
    PanStart m_panStart;
    NRotationAccumulator m_rotations;
};

} // namespace corvane::ui
