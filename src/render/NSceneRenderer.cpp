#include "render/NSceneRenderer.h"

#include "model/NMesh.h"
#include "render/LabelLayout.h"
#include "render/NRenderError.h"
#include "render/RenderMaterials.h"
#include "views/NImageList.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace corvane
{

namespace
{

constexpr double kOverlayFieldOfView = 30.0 * kPi / 180.0;

void SetColour(uint32_t colour)
{
    glColor4ub(static_cast<GLubyte>(colour & 0xFF),
               static_cast<GLubyte>((colour >> 8) & 0xFF),
               static_cast<GLubyte>((colour >> 16) & 0xFF),
               255);
}

// Front-and-back material, blended towards the fade material when fading.
void ApplyMaterial(const NMaterial& material, float fade)
{
    NMaterial m = material;
    float shininess = material.shininess * 128.0f;
    if (fade != 0.0f)
    {
        m.Blend(FadeMaterial(), fade);
        shininess = 64.0f;
    }
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.colours[NMaterial::kAmbient].data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.colours[NMaterial::kDiffuse].data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.colours[NMaterial::kSpecular].data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m.colours[NMaterial::kEmission].data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(shininess, 0.0f, 128.0f));
}

void PixelProjection(const NPixelRect& rect, double nearPlane, double farPlane)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, rect.width, 0.0, rect.height, nearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

bool NViewMatrices::Project(const NVec3d& point, double& x, double& y, double& depth) const
{
    return gluProject(point[0],
                      point[1],
                      point[2],
                      modelView.data(),
                      projection.data(),
                      viewport.data(),
                      &x,
                      &y,
                      &depth) == GL_TRUE;
}

bool NViewMatrices::Unproject(double x, double y, double depth, NVec3d& point) const
{
    return gluUnProject(x,
                        y,
                        depth,
                        modelView.data(),
                        projection.data(),
                        viewport.data(),
                        &point[0],
                        &point[1],
                        &point[2]) == GL_TRUE;
}

NSceneRenderer::NSceneRenderer(std::shared_ptr<NGlResources> resources)
  : m_resources(std::move(resources))
{
    m_caption.style.flags = NLabelStyle::kScreenLabel | NLabelStyle::kOmitLine |
                            NLabelStyle::kTransparent | NLabelStyle::kAlwaysOnTop;
    m_caption.style.textColour = 0xFFFFFF;
    m_caption.style.sizePreset = kDrawnLabelPreset;
    m_caption.depth = -1.0f;
    m_caption.loaded = 1;
}

void NSceneRenderer::InitialiseContext()
{
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_DITHER);
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glClearStencil(0);
}

void NSceneRenderer::Resize(int width, int height, int viewportCount)
{
    m_layout.Layout(width, height, viewportCount);
}

void NSceneRenderer::SetSelectedViewports(std::vector<uint8_t> selected)
{
    m_selectedViewports = std::move(selected);
}

void NSceneRenderer::SetHighlighted(std::vector<uint8_t> highlighted)
{
    m_highlighted = std::move(highlighted);
}

void NSceneRenderer::SetCurrentViewport(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_views.size())
    {
        m_current = index;
        m_matrices.viewport = { m_views[static_cast<size_t>(index)].rect.x,
                                m_views[static_cast<size_t>(index)].rect.y,
                                m_views[static_cast<size_t>(index)].rect.width,
                                m_views[static_cast<size_t>(index)].rect.height };
    }
}

NFocusBox NSceneRenderer::FitFocusBox(const NRenderScene& scene)
{
    if (scene.HasFlag(NRenderScene::kFlagImageView))
    {
        return NFocusBox{};
    }
    const bool anySelected = std::any_of(scene.objects.begin(),
                                         scene.objects.end(),
                                         [](const NRenderObject& o) { return o.selected != 0; });
    const bool all = !anySelected || scene.HasFlag(NRenderScene::kFlagFrameAll);
    NFocusBox box = NFocusBox::Empty();
    for (const NRenderObject& object : scene.objects)
    {
        if (!object.mesh || (!all && !object.selected))
        {
            continue;
        }
        const std::optional<NBox> b = object.mesh->BoundingBox();
        if (!b)
        {
            continue;
        }
        NFocusBox part;
        part.min = { (*b)[0], (*b)[1], (*b)[2] };
        part.max = { (*b)[3], (*b)[4], (*b)[5] };
        box.Unite(part);
    }
    // Nothing with geometry: the default box rather than an inside-out one.
    return box.IsEmpty() ? NFocusBox{} : box;
}

uint32_t NSceneRenderer::Render(std::span<NRenderScene* const> scenes,
                                float t,
                                const NCamera* camera)
{
    if (m_layout.clientWidth <= 0 || m_layout.clientHeight <= 0)
    {
        return NRenderError::Code();
    }
    if (NRenderError::IsSet())
    {
        return NRenderError::Code();
    }
    m_drawnTriangles = 0;
    NRenderError::RecordGlError(glGetError(), kPlaceFrameStart);
    if (m_resources)
    {
        m_resources->Sweep();
    }
    const uint32_t background = m_layout.backgrounds[0].colour;
    glViewport(0, 0, m_layout.clientWidth, m_layout.clientHeight);
    // Alpha is cleared to 1 and never written afterwards, so a toolkit that composes the
    // framebuffer shows the colours as drawn.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor((background & 0xFF) / 255.0f,
                 ((background >> 8) & 0xFF) / 255.0f,
                 ((background >> 16) & 0xFF) / 255.0f,
                 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    m_views.assign(m_layout.viewports.size(), SceneView{});
    m_placements.KeepViewports(static_cast<int>(m_layout.viewports.size()));
    m_thumbnails = (m_layout.flags & NViewportLayout::kGrid) != 0;
    for (size_t i = 0; i < m_layout.viewports.size(); ++i)
    {
        NRenderScene* scene = i < scenes.size() ? scenes[i] : nullptr;
        if (m_layout.viewports[i].IsEmpty())
        {
            continue;
        }
        DrawViewport(i, scene, t, camera);
        NRenderError::RecordGlError(glGetError(), kPlaceAfterViewport);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return NRenderError::Code();
}

void NSceneRenderer::DrawViewport(size_t index, NRenderScene* scene, float t, const NCamera* camera)
{
    const NPixelRect& rect = m_layout.viewports[index];
    const bool selected = index < m_selectedViewports.size() && m_selectedViewports[index];
    SceneView& view = m_views[index];
    view.scene = scene;
    view.rect = rect;
    if (scene)
    {
        view.camera = camera ? *camera : scene->camera;
        if (!camera)
        {
            view.camera.focusBox = FitFocusBox(*scene);
        }
    }
    m_workingCamera = view.camera;
    m_current = static_cast<int>(index);

    glViewport(rect.x, rect.y, rect.width, rect.height);
    PixelProjection(rect, -1.0, 1.0);
    const bool caching =
      (m_layout.flags & NViewportLayout::kCacheImages) != 0 && index < m_layout.cachedImages.size();
    const size_t imageBytes = static_cast<size_t>(rect.width) * rect.height * 4;
    if (caching && m_layout.cachedImages[index].size() == imageBytes)
    {
        glDisable(GL_DEPTH_TEST);
        glRasterPos2i(0, 0);
        glDrawPixels(
          rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, m_layout.cachedImages[index].data());
        glEnable(GL_DEPTH_TEST);
        return;
    }
    // Labels land anew in this drawing; a viewport drawn from its cache above keeps
    // what its last real drawing placed.
    m_placements.BeginViewport(static_cast<int>(index),
                               scene && scene->labels ? scene->labels->Count() : 0);
    const bool imageView = scene && scene->HasFlag(NRenderScene::kFlagImageView);
    if (m_thumbnails || !imageView)
    {
        DrawBackground(rect, selected);
    }
    if (scene)
    {
        PixelProjection(rect, 0.0, 1.0);
        if (!m_settings.labelsHidden)
        {
            DrawScreenLabels(*scene, rect, m_thumbnails);
        }
        DrawCaption(*scene, rect);
        if (imageView)
        {
            DrawImageView(*scene, rect, view.camera);
        }
        else
        {
            DrawScene3D(*scene, rect, view.camera, t, nullptr);
        }
    }
    if (m_thumbnails)
    {
        glViewport(rect.x, rect.y, rect.width, rect.height);
        PixelProjection(rect, -1.0, 1.0);
        DrawFrame(rect, selected);
    }
    if (caching)
    {
        std::vector<uint8_t>& image = m_layout.cachedImages[index];
        image.resize(imageBytes);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(
          rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    }
}

void NSceneRenderer::DrawBackground(const NPixelRect& rect, bool selected)
{
    const int style = m_layout.backgrounds[selected ? 1 : 0].style;
    const auto corners = BackgroundCorners(m_layout.backgrounds[0].colour, style);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glDepthFunc(GL_ALWAYS);
    glLoadName(kBackgroundName);
    glBegin(GL_QUADS);
    SetColour(corners[0]);
    glVertex3f(0.0f, 0.0f, -1.0f);
    SetColour(corners[1]);
    glVertex3f(static_cast<float>(rect.width), 0.0f, -1.0f);
    SetColour(corners[2]);
    glVertex3f(static_cast<float>(rect.width), static_cast<float>(rect.height), -1.0f);
    SetColour(corners[3]);
    glVertex3f(0.0f, static_cast<float>(rect.height), -1.0f);
    glEnd();
    glDepthFunc(GL_LESS);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
}

void NSceneRenderer::DrawFrame(const NPixelRect& rect, bool selected)
{
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glDepthFunc(GL_ALWAYS);
    SetColour(selected ? 0xC0FFFFu : 0x646464u);
    glBegin(GL_LINE_LOOP);
    glVertex2f(1.5f, 1.5f);
    glVertex2f(rect.width - 1.5f, 1.5f);
    glVertex2f(rect.width - 1.5f, rect.height - 1.5f);
    glVertex2f(1.5f, rect.height - 1.5f);
    glEnd();
    glDepthFunc(GL_LESS);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
}

void NSceneRenderer::LoadProjection(const NPixelRect& rect,
                                    double fieldOfView,
                                    const PickRegion* pick)
{
    const double aspect = static_cast<double>(rect.width) / rect.height;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (pick)
    {
        GLint viewport[4] = { rect.x, rect.y, rect.width, rect.height };
        gluPickMatrix(pick->centreX, pick->centreY, pick->width, pick->height, viewport);
    }
    if (m_settings.orthographic)
    {
        const OrthoBox box = OrthographicBox(m_settings.orthoHalfSize, aspect);
        glOrtho(box.left, box.right, box.bottom, box.top, 0.0, kFarPlane);
    }
    else
    {
        gluPerspective(fieldOfView * 180.0 / kPi, aspect, kNearPlane, kFarPlane);
    }
    glMatrixMode(GL_MODELVIEW);
}

void NSceneRenderer::SetLights()
{
    const GLfloat light0[4] = { 0.4f, 0.0f, 1.4f, 0.0f };
    glLightfv(GL_LIGHT0, GL_POSITION, light0);
    glEnable(GL_LIGHT0);
    const GLfloat diffuse1[4] = { 0.2f, 0.2f, 0.2f, 1.0f };
    const GLfloat light1[4] = { -2.4f, 1.0f, 0.0f, 0.0f };
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse1);
    glLightfv(GL_LIGHT1, GL_POSITION, light1);
    glDisable(GL_LIGHT1);
}

void NSceneRenderer::DrawRegionBox()
{
    const auto& a = m_regionBox.min;
    const auto& b = m_regionBox.max;
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glDepthFunc(GL_ALWAYS);
    glColor4ub(0, 255, 0, 255);
    glBegin(GL_LINE_LOOP); // the face at minimum z
    glVertex3f(a[0], a[1], a[2]);
    glVertex3f(b[0], a[1], a[2]);
    glVertex3f(b[0], b[1], a[2]);
    glVertex3f(a[0], b[1], a[2]);
    glEnd();
    glBegin(GL_LINE_LOOP); // the face at maximum x
    glVertex3f(b[0], a[1], a[2]);
    glVertex3f(b[0], a[1], b[2]);
    glVertex3f(b[0], b[1], b[2]);
    glVertex3f(b[0], b[1], a[2]);
    glEnd();
    glDepthFunc(GL_LESS);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
}

void NSceneRenderer::DrawScene3D(NRenderScene& scene,
                                 const NPixelRect& rect,
                                 const NCamera& camera,
                                 float t,
                                 const PickRegion* pick)
{
    const bool picking = pick != nullptr;
    const double aspect = static_cast<double>(rect.width) / rect.height;
    const double distance = CameraDistance(m_settings.fieldOfView, m_settings.distanceFactor);
    const double fieldOfView = EffectiveFieldOfView(m_settings.fieldOfView, aspect);
    const std::array<double, 16> cameraMatrix = CameraMatrix(camera);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    LoadProjection(rect, fieldOfView, pick);
    glLoadIdentity();
    glTranslated(0.0, 0.0, distance);
    glMultMatrixd(cameraMatrix.data());
    if (!picking)
    {
        glGetDoublev(GL_MODELVIEW_MATRIX, m_matrices.modelView.data());
        glGetDoublev(GL_PROJECTION_MATRIX, m_matrices.projection.data());
        m_matrices.viewport = { rect.x, rect.y, rect.width, rect.height };
        if (m_layout.viewports.size() == 1)
        {
            // The viewing direction in model space: the third row of the rotation, negated.
            const auto& m = m_matrices.modelView;
            m_standardDirection = StandardDirectionIndex({ -m[2], -m[6], -m[10] });
        }
        if (!m_settings.labelsHidden && scene.labels)
        {
            glPushMatrix();
            DrawLabelLayer1(scene, rect, camera);
            glPopMatrix();
        }
        LoadProjection(rect, fieldOfView, nullptr);
    }

    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glLoadIdentity();
    glTranslated(0.0, 0.0, distance);
    SetLights();
    glMultMatrixd(cameraMatrix.data());

    if (picking)
    {
        // Selection hits depend on geometry only: no lighting in picking frames.
        glDisable(GL_LIGHTING);
    }
    DrawObjectPass(scene, t, true, picking);
    m_overlayFieldOfView = EffectiveFieldOfView(kOverlayFieldOfView, aspect);
    m_overlayDistance = -1.0 / (std::tan(kOverlayFieldOfView / 2.0) * 1.4);
    if (picking)
    {
        return;
    }
    if (!scene.objects.empty() && !m_regionBox.IsEmpty())
    {
        DrawRegionBox();
    }
    if (m_settings.labelsInFront && !m_settings.labelsHidden && scene.labels)
    {
        DrawLabelLayer2(scene, rect, camera);
        glDepthFunc(GL_LESS);
        glEnable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
    }
    DrawObjectPass(scene, t, false, false);
    glLoadName(kNoName);
    DrawLabelBeingPlaced(scene, rect);
}

void NSceneRenderer::DrawObjectPass(NRenderScene& scene, float t, bool opaque, bool picking)
{
    static const NMaterial highlight = HighlightMaterial();
    static const NMaterial fallback;
    for (size_t i = 0; i < scene.objects.size(); ++i)
    {
        NRenderObject& object = scene.objects[i];
        if (!object.mesh || (picking && !object.selected))
        {
            continue;
        }
        const float fade =
          picking ? 0.0f : ObjectFade(object.selected != 0, object.transitionState, t);
        const bool highlighted = i < m_highlighted.size() && m_highlighted[i];
        const NMaterial& material =
          highlighted ? highlight : (object.material ? *object.material : fallback);
        const bool materialOpaque = IsOpaque(material);
        if (opaque ? !(materialOpaque && fade == 0.0f)
                   : !(material.colours[NMaterial::kDiffuse][3] < 1.0f || fade > 0.0f))
        {
            continue;
        }
        const bool cut = object.cut != 0;
        if (cut)
        {
            EnableCutPlanes(scene, true);
        }
        glLoadName(static_cast<GLuint>(i + 1));
        glDepthFunc(GL_LESS);
        glPushMatrix();
        if (!picking)
        {
            ApplyMaterial(material, fade);
        }
        if ((material.twoSided || !materialOpaque) && fade == 0.0f)
        {
            glDisable(GL_CULL_FACE);
        }
        else
        {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        glFrontFace(object.mesh->winding != 0 ? GL_CW : GL_CCW);
        NMesh& mesh = m_reducedDetail && !picking && object.mesh->reduced != nullptr
                        ? *object.mesh->reduced
                        : *object.mesh;
        m_resources->DrawMesh(mesh);
        if (!picking)
        {
            m_drawnTriangles += mesh.triangles.size();
        }
        glPopMatrix();
        if (cut)
        {
            EnableCutPlanes(scene, false);
        }
    }
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void NSceneRenderer::EnableCutPlanes(const NRenderScene& scene, bool on)
{
    if (!scene.HasFlag(NRenderScene::kFlagCutEnabled))
    {
        return;
    }
    const int count = std::clamp(scene.cutPlanes.activeCount, 0, 2);
    for (int i = 0; i < count; ++i)
    {
        const GLenum plane = GL_CLIP_PLANE0 + static_cast<GLenum>(i);
        if (!on)
        {
            glDisable(plane);
            continue;
        }
        const NPlane& p = scene.cutPlanes.derived[static_cast<size_t>(i)];
        const double length = std::sqrt(static_cast<double>(p.normal[0]) * p.normal[0] +
                                        static_cast<double>(p.normal[1]) * p.normal[1] +
                                        static_cast<double>(p.normal[2]) * p.normal[2]);
        if (!(length > 0.0) || !std::isfinite(length))
        {
            continue; // no direction: this plane cuts nothing
        }
        const double n[3] = { p.normal[0] / length, p.normal[1] / length, p.normal[2] / length };
        const GLdouble equation[4] = {
            n[0], n[1], n[2], -(n[0] * p.point[0] + n[1] * p.point[1] + n[2] * p.point[2])
        };
        glClipPlane(plane, equation);
        glEnable(plane);
    }
}

void NSceneRenderer::DrawImageView(const NRenderScene& scene,
                                   const NPixelRect& rect,
                                   const NCamera& camera)
{
    m_settings.orthoHalfSize = kImageOrthoHalfSize;
    const double aspect = static_cast<double>(rect.width) / rect.height;
    const OrthoBox box = OrthographicBox(m_settings.orthoHalfSize / 0.4 * 0.5, aspect);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(box.left, box.right, box.bottom, box.top, 0.0, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const std::array<double, 16> cameraMatrix = CameraMatrix(camera);
    glMultMatrixd(cameraMatrix.data());
    glDepthFunc(GL_LEQUAL);
    glGetDoublev(GL_MODELVIEW_MATRIX, m_matrices.modelView.data());
    glGetDoublev(GL_PROJECTION_MATRIX, m_matrices.projection.data());
    m_matrices.viewport = { rect.x, rect.y, rect.width, rect.height };
    if (!m_settings.labelsHidden && scene.labels)
    {
        glPushMatrix();
        DrawLabelLayer1(scene, rect, camera);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(m_matrices.projection.data());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(m_matrices.modelView.data());
    }
    if (scene.image != nullptr)
    {
        DrawImageQuad(*scene.image);
    }
    if (m_settings.labelsInFront && !m_settings.labelsHidden && scene.labels)
    {
        DrawLabelLayer2(scene, rect, camera);
    }
    DrawLabelBeingPlaced(scene, rect);
    glDepthFunc(GL_LESS);
}

void NSceneRenderer::DrawImageQuad(const NImage& image)
{
    const GLuint texture = m_resources ? m_resources->ImageTexture(image) : 0;
    if (texture == 0)
    {
        return;
    }
    // A picture wider than high is r wide and 1 high, otherwise 1 wide and 1/r high,
    // centred on the origin behind the labels.
    const double r = image.Aspect();
    const double w = r > 1.0 ? r : 1.0;
    const double h = r > 1.0 ? 1.0 : 1.0 / r;
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glColor4ub(255, 255, 255, 255);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex3d(-w / 2, -h / 2, -1);
    glTexCoord2d(1, 0);
    glVertex3d(w / 2, -h / 2, -1);
    glTexCoord2d(1, 1);
    glVertex3d(w / 2, h / 2, -1);
    glTexCoord2d(0, 1);
    glVertex3d(-w / 2, h / 2, -1);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

} // namespace corvane
