#pragma once

#include "render/CameraMath.h"
#include "render/NGlResources.h"
#include "render/NLabelPlacement.h"
#include "render/NPickResult.h"
#include "render/NRenderScene.h"
#include "render/NViewportLayout.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace corvane
{

// Per-window drawing settings.
struct NRenderSettings
{
    double fieldOfView = kDefaultFieldOfView; // radians
    double distanceFactor = kDefaultDistanceFactor;
    double orthoHalfSize = kDefaultOrthoHalfSize;
    bool orthographic = false;
    bool labelsHidden = false; // no label drawing or hit-testing
    bool labelsInFront = true; // leader lines after the opaque objects
    bool captions = true;
    bool drawAllLabels = false; // draw labels that fail the visibility rule too
    uint32_t labelDisplay = 0;  // label display switches (labeldisplay::k* of the views layer)
    bool labelGradient = true;
    int screenLabelGradient = 0;
};

// The matrices and viewport of the last drawn viewport, kept for picking, label
// placement and unprojection.
struct NViewMatrices
{
    std::array<double, 16> modelView{};
    std::array<double, 16> projection{};
    std::array<int, 4> viewport{ 0, 0, 0, 0 };

    // Window coordinates (y up) and depth of a model point; false when it cannot be
    // projected.
    bool Project(const NVec3d& point, double& x, double& y, double& depth) const;
    bool Unproject(double x, double y, double depth, NVec3d& point) const;
};

// Draws the scenes of one 3D window into whatever OpenGL context is current: background,
// model objects in their colour-set materials with ghosts and fades, cut planes, labels
// and captions; picks objects and labels and turns window points into model points.
// It never swaps buffers or makes a context current: the window does that.
class NSceneRenderer
{
  public:
    explicit NSceneRenderer(std::shared_ptr<NGlResources> resources);

    // The fixed state every context starts with (blending, depth test, lighting).
    static void InitialiseContext();

    NRenderSettings& Settings()
    {
        return m_settings;
    }
    NViewportLayout& Layout()
    {
        return m_layout;
    }
    // A new client size (pixels of the framebuffer) and viewport count.
    void Resize(int width, int height, int viewportCount);
    // Selected viewports (thumbnail grids) are drawn with the second background style.
    void SetSelectedViewports(std::vector<uint8_t> selected);
    // One byte per loaded object of the window's scene: drawn in the highlight material.
    void SetHighlighted(std::vector<uint8_t> highlighted);
    const std::vector<uint8_t>& Highlighted() const
    {
        return m_highlighted;
    }

    // Draws every viewport; scenes[i] belongs to viewport i (null: left empty). t is the
    // transition factor of this frame, camera (optional) replaces every viewport's
    // camera. Returns the render error code (0 when healthy); while it is non-zero
    // nothing is drawn.
    uint32_t Render(std::span<NRenderScene* const> scenes,
                    float t = 0.0f,
                    const NCamera* camera = nullptr);

    // The animated change of a single-viewport window from its current camera to the
    // target camera (the scene's own when null) and from the current selection to the
    // target selection (unchanged when null), in `frames` frames: objects leaving the
    // selection fade out, objects joining it fade in. `present` runs after every frame
    // (the window shows it). Afterwards the scene holds the target selection and the
    // last camera. Returns the render error code.
    uint32_t RenderTransition(NRenderScene& scene,
                              int frames,
                              const NCamera* target,
                              const std::vector<uint8_t>* targetSelection,
                              const std::function<void()>& present);

    // While on, objects that have a coarser mesh (NMesh::reduced) are drawn with it: the
    // windows turn it on while the camera moves. Picking always uses full detail.
    void SetReducedDetail(bool on)
    {
        m_reducedDetail = on;
    }
    bool ReducedDetail() const
    {
        return m_reducedDetail;
    }
    // Triangles the last Render or transition frame drew (picking frames not counted).
    size_t DrawnTriangles() const
    {
        return m_drawnTriangles;
    }

    // The box the region picker shows (green outline); an empty box shows nothing.
    void SetRegionBox(const NFocusBox& box)
    {
        m_regionBox = box;
    }

    // The camera the last frame drew viewport i with (focus box refitted).
    const NCamera& WorkingCamera() const
    {
        return m_workingCamera;
    }
    // Which of the six standard directions the last single-viewport frame looked along.
    int StandardDirection() const
    {
        return m_standardDirection;
    }
    const NViewMatrices& Matrices() const
    {
        return m_matrices;
    }
    // The viewport picks and unprojections refer to (the last drawn, or the one set).
    void SetCurrentViewport(int index);

    // The union of the boxes of the selected objects (of all when none is selected or
    // the view frames all), the default box for image views and empty scenes.
    static NFocusBox FitFocusBox(const NRenderScene& scene);

    // Picking; framebuffer pixel coordinates with y down (a widget multiplies its mouse
    // coordinates by the device pixel ratio). Nothing is returned while picking is not
    // allowed.
    void SetPickingAllowed(bool allowed)
    {
        m_pickingAllowed = allowed;
    }
    ObjectHit PickObject(int x0, int y0, int x1, int y1);
    NPickResult PickAt(int x, int y);
    // The label whose box in viewport `viewport`, as last drawn there, holds the window
    // point (x, y; framebuffer pixels, y down); -1 when none or labels are hidden.
    int32_t HitTestLabel(int viewport, int x, int y) const;
    // Where the labels landed in each viewport's last drawing.
    const NLabelPlacements& LabelPlacements() const
    {
        return m_placements;
    }
    // The model point under a window point at a depth (1.0: the average scene depth).
    NVec3d UnprojectPoint(int x, int y, double& depth) const;
    // Mean of the depth buffer inside a 60-pixel margin, ignoring the far plane; 0 when
    // nothing was drawn there.
    double AverageSceneDepth() const;

  private:
    struct SceneView
    {
        NRenderScene* scene = nullptr;
        NCamera camera;
        NPixelRect rect;
    };

    void DrawViewport(size_t index, NRenderScene* scene, float t, const NCamera* camera);
    void DrawScene3D(NRenderScene& scene,
                     const NPixelRect& rect,
                     const NCamera& camera,
                     float t,
                     const PickRegion* pick);
    void DrawImageView(const NRenderScene& scene, const NPixelRect& rect, const NCamera& camera);
    void DrawImageQuad(const NImage& image);
    void LoadProjection(const NPixelRect& rect, double fieldOfView, const PickRegion* pick);
    void DrawObjectPass(NRenderScene& scene, float t, bool opaque, bool picking);
    void EnableCutPlanes(const NRenderScene& scene, bool on);
    void DrawBackground(const NPixelRect& rect, bool selected);
    void DrawFrame(const NPixelRect& rect, bool selected);
    void SetLights();
    void DrawRegionBox();

    // Labels (LabelPainter.cpp). They draw the labels of the viewport m_current and
    // write where they land into its placements.
    void DrawLabelLayer1(const NRenderScene& scene, const NPixelRect& rect, const NCamera& camera);
    void DrawLabelLayer2(const NRenderScene& scene, const NPixelRect& rect, const NCamera& camera);
    // In a grid (`grid`) the labels keep their boxes but show no text.
    void DrawScreenLabels(const NRenderScene& scene, const NPixelRect& rect, bool grid);
    // One screen label; the caption is drawn with grid false so that tiles keep their
    // names.
    void DrawScreenLabel(const NLabel& label,
                         const NPixelRect& rect,
                         bool grid,
                         NLabelPlacement& placement);
    void DrawCaption(const NRenderScene& scene, const NPixelRect& rect);
    void DrawLabelBeingPlaced(const NRenderScene& scene, const NPixelRect& rect);
    void DrawLabelBox(const NLabel& label,
                      const NLabelPlacement& placement,
                      const NPixelRect& rect,
                      double z,
                      bool screen);
    bool LabelVisible(const NLabel& label,
                      NLabelFacing* facing,
                      const NPixelRect& rect,
                      const NCamera& camera) const;
    // Width of the widest line in the label font.
    int MeasureLabel(const NLabel& label) const;

    std::shared_ptr<NGlResources> m_resources;
    NRenderSettings m_settings;
    NViewportLayout m_layout;
    std::vector<uint8_t> m_selectedViewports;
    std::vector<uint8_t> m_highlighted;
    std::vector<SceneView> m_views;
    int m_current = -1;
    NCamera m_workingCamera;
    NViewMatrices m_matrices;
    int m_standardDirection = -1;
    bool m_pickingAllowed = true;
    bool m_reducedDetail = false;
    size_t m_drawnTriangles = 0;
    bool m_thumbnails = false;
    // Camera values the overlays after the opaque pass use.
    double m_overlayFieldOfView = 0.0;
    double m_overlayDistance = 0.0;
    NLabel m_caption{ NLabel::kScreen };
    NLabelPlacements m_placements;
    NFocusBox m_regionBox = NFocusBox::Empty();
};

} // namespace corvane
