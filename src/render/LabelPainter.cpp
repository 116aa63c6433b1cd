// Label drawing of the scene renderer: text boxes, leader lines, pointers, circle
// outlines, screen labels, the caption and the label being placed.
#include "render/LabelLayout.h"
#include "render/NSceneRenderer.h"
#include "views/NLabel.h"
#include "views/NTextMeasure.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace corvane
{

namespace
{

constexpr uint32_t kInFrontFlags = NLabelStyle::kHidden | NLabelStyle::kAlwaysOnTop;

void SetColour(uint32_t colour)
{
    glColor4ub(static_cast<GLubyte>(colour & 0xFF),
               static_cast<GLubyte>((colour >> 8) & 0xFF),
               static_cast<GLubyte>((colour >> 16) & 0xFF),
               255);
}

uint32_t StyleColour(const NLabelStyle& style, uint32_t colour)
{
    return (style.flags & NLabelStyle::kHighlighted) ? style.highlightColour : colour;
}

class AdvanceMeasure : public NTextMeasure
{
  public:
    explicit AdvanceMeasure(const NGlResources* resources)
      : m_resources(resources)
    {
    }
    int TextWidth(std::u16string_view text) const override
    {
        const int w =
          m_resources ? m_resources->MeasureText(text) : static_cast<int>(text.size()) * 7 + 2;
        return w < 0 ? static_cast<int>(text.size()) * 15 : w;
    }

  private:
    const NGlResources* m_resources;
};

// Viewport-local pixel projection with the depth range as near and far.
void LabelProjection(const NPixelRect& rect)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, rect.width, 0.0, rect.height, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void EndLabelProjection()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Placements keep boxes in window pixels (y down), as clicks arrive; drawing works in
// the viewport's own pixels.
void StoreBox(NLabelPlacement& placement,
              const LabelBox& box,
              const NPixelRect& rect,
              int clientHeight)
{
    const int windowTop = clientHeight - (rect.y + rect.height);
    placement.box = { rect.x + box.left, windowTop + box.top, box.width, box.height };
    placement.boxValid = true;
}

LabelBox LocalBox(const NLabelPlacement& placement, const NPixelRect& rect, int clientHeight)
{
    const int windowTop = clientHeight - (rect.y + rect.height);
    const LabelBox& b = placement.box;
    return { b.left - rect.x, b.top - windowTop, b.width, b.height };
}

} // namespace

int NSceneRenderer::MeasureLabel(const NLabel& label) const
{
    // Estimated without the label font (the first picture is drawn before it is built)
    // and measured again in every drawing, so the boxes follow the font once it exists.
    const AdvanceMeasure measure(m_resources.get());
    int widest = 0;
    for (const std::u16string& line : label.style.textLines)
    {
        const int w = m_resources ? m_resources->MeasureText(line) : measure.TextWidth(line);
        // An unmeasurable line does not widen the box.
        widest = std::max(widest, w);
    }
    return widest;
}

bool NSceneRenderer::LabelVisible(const NLabel& label,
                                  NLabelFacing* facing,
                                  const NPixelRect& rect,
                                  const NCamera& camera) const
{
    if (label.IsScreenLabel() || !label.loaded)
    {
        return true;
    }
    auto inside = [&](const NVec3d& point)
    {
        double x = 0, y = 0, z = 0;
        return m_matrices.Project(point, x, y, z) && x >= rect.x && x < rect.x + rect.width &&
               y >= rect.y && y < rect.y + rect.height && z >= 0.0 && z <= 1.0;
    };
    if (!inside(label.anchor) || (label.kind == NLabel::kCircle && !inside(label.rimPoint)))
    {
        return false;
    }
    if (label.style.flags & (NLabelStyle::kShowAlways | NLabelStyle::kShowAlwaysByProgram))
    {
        return true;
    }
    const std::array<float, 4>& rotation = camera.transform.rotation;
    if (facing == nullptr)
    {
        return LabelFacesViewer(label.normal, rotation);
    }
    // The facing result stands until the camera turns or the label's normal changes.
    if (facing->faces < 0 || facing->normal != label.normal || facing->rotation != rotation)
    {
        facing->normal = label.normal;
        facing->rotation = rotation;
        facing->faces = LabelFacesViewer(label.normal, rotation) ? 1 : 0;
    }
    return facing->faces == 1;
}

void NSceneRenderer::DrawLabelBox(const NLabel& label,
                                  const NLabelPlacement& placement,
                                  const NPixelRect& rect,
                                  double z,
                                  bool screen)
{
    const NLabelStyle& style = label.style;
    const LabelBox box = LocalBox(placement, rect, m_layout.clientHeight);
    const double bottom = rect.height - box.Bottom();
    const double top = rect.height - box.top;
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    if (!(style.flags & NLabelStyle::kTransparent))
    {
        const int row = !m_settings.labelGradient ? 0 : screen ? m_settings.screenLabelGradient : 2;
        const LabelGradientRow& g = LabelGradient(screen, row);
        const uint32_t fill = StyleColour(style, style.fillColour);
        glBegin(GL_QUADS);
        SetColour(ScaleColour(fill, g.lower));
        glVertex3d(box.left, bottom, z);
        glVertex3d(box.Right(), bottom, z);
        SetColour(ScaleColour(fill, g.upperRight));
        glVertex3d(box.Right(), top, z);
        SetColour(ScaleColour(fill, g.upperLeft));
        glVertex3d(box.left, top, z);
        glEnd();
    }
    if ((style.flags & NLabelStyle::kBorder) && !placement.hidden)
    {
        SetColour(StyleColour(style, style.borderColour));
        glBegin(GL_LINE_LOOP);
        glVertex3d(box.left + 0.5, bottom + 0.5, z);
        glVertex3d(box.Right() - 0.5, bottom + 0.5, z);
        glVertex3d(box.Right() - 0.5, top - 0.5, z);
        glVertex3d(box.left + 0.5, top - 0.5, z);
        glEnd();
        glBegin(GL_POINTS);
        glVertex3d(box.left + 0.5, bottom + 0.5, z);
        glEnd();
    }
    if (!placement.hidden && m_resources && m_resources->HasFontLists())
    {
        const LabelSizePreset& preset = LabelPreset(kDrawnLabelPreset);
        SetColour(StyleColour(style, style.textColour));
        const AdvanceMeasure measure(m_resources.get());
        const auto advances = m_resources->Advances();
        for (size_t i = 0; i < style.textLines.size(); ++i)
        {
            std::u16string line = style.textLines[i];
            if (style.flags & NLabelStyle::kShorten)
            {
                line = ShortenLine(line, rect.width - 70, measure);
            }
            const int lineWidth = std::max(0, m_resources->MeasureText(line));
            int x = box.left + preset.leftInset;
            if (style.flags & NLabelStyle::kCentred)
            {
                x = box.left + (box.width - lineWidth) / 2 + preset.leftInset - 2;
            }
            else if (style.flags & NLabelStyle::kRightAligned)
            {
                x = box.left + (box.width - lineWidth) + preset.leftInset - 4;
            }
            // The baseline sits `baseline` pixels above the bottom of its line.
            const int y = box.top + static_cast<int>(i + 1) * preset.lineHeight - preset.baseline;
            glRasterPos3d(std::max(x, 0), rect.height - y, z);
            // The line stops at the first character that would start past the right
            // edge less 5 pixels; what comes before it is drawn in one call.
            size_t shown = 0;
            for (; shown < line.size() && x <= rect.width - 5; ++shown)
            {
                const char16_t c = line[shown];
                x += (c >= 1 && c <= kGlyphCount) ? advances[c] : 0;
            }
            m_resources->DrawText(std::u16string_view(line).substr(0, shown));
        }
    }
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
}

void NSceneRenderer::DrawLabelLayer1(const NRenderScene& scene,
                                     const NPixelRect& rect,
                                     const NCamera& camera)
{
    const NLabelList& labels = *scene.labels;
    LabelProjection(rect);
    for (int32_t i = 0; i < labels.Count(); ++i)
    {
        const NLabel& label = labels[i];
        NLabelPlacement* placement = m_placements.At(m_current, i);
        if (label.IsScreenLabel() || !label.shown || placement == nullptr)
        {
            continue;
        }
        const bool visible = LabelVisible(label, m_placements.FacingAt(m_current, i), rect, camera);
        placement->visible = visible;
        if (!visible && !m_settings.drawAllLabels)
        {
            continue;
        }
        // Thumbnails show the leader line only.
        placement->hidden = m_thumbnails;
        const NVec3d& point = label.kind == NLabel::kCircle ? label.lineEnd : label.labelPoint;
        double wx = 0, wy = 0, wz = 0;
        if (!m_matrices.Project(point, wx, wy, wz))
        {
            continue;
        }
        placement->depth = static_cast<float>(-wz);
        placement->screenPosition = { static_cast<int32_t>(wx - rect.x),
                                      static_cast<int32_t>(rect.height - (wy - rect.y)) };
        LabelBoxInput in;
        in.pointX = placement->screenPosition[0];
        in.pointY = placement->screenPosition[1];
        in.textWidth = MeasureLabel(label);
        in.lineCount = std::max<int>(1, static_cast<int>(label.style.textLines.size()));
        in.lineHeight = LabelPreset(kDrawnLabelPreset).lineHeight;
        in.thumbnail = m_thumbnails;
        in.viewportWidth = rect.width;
        in.viewportHeight = rect.height;
        // Thumbnails place the box too: the leader line ends at it.
        StoreBox(*placement, ComputeLabelBox(in), rect, m_layout.clientHeight);
        if (placement->hidden)
        {
            continue;
        }
        // Boxes always on top stand at the front of the depth range, so later objects
        // cannot cover them; the others at the depth of their point.
        const double z = (label.style.flags & kInFrontFlags) ? 0.0 : placement->depth;
        DrawLabelBox(label, *placement, rect, z, false);
    }
    EndLabelProjection();
}

void NSceneRenderer::DrawLabelLayer2(const NRenderScene& scene,
                                     const NPixelRect& rect,
                                     const NCamera& camera)
{
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    const double scale = camera.transform.scale[0] * FocusBoxFactor(camera.focusBox);
    const NLabelList& labels = *scene.labels;
    for (int32_t i = 0; i < labels.Count(); ++i)
    {
        const NLabel& label = labels[i];
        const NLabelPlacement* placement = m_placements.At(m_current, i);
        if (label.IsScreenLabel() || !label.shown || placement == nullptr || !placement->boxValid ||
            !(placement->visible || m_settings.drawAllLabels))
        {
            continue;
        }
        const NLabelStyle& style = label.style;
        const float lineWidth = m_thumbnails ? label.lineWidths[1] : label.lineWidths[0];
        glLineWidth(lineWidth);
        SetColour(StyleColour(style, style.lineColour));
        if (style.flags & NLabelStyle::kStipple)
        {
            glLineStipple(3, static_cast<GLushort>(label.stipplePattern));
            glEnable(GL_LINE_STIPPLE);
        }
        // The leader line ends at the middle of the nearest edge of the box.
        const LabelBox box = LocalBox(*placement, rect, m_layout.clientHeight);
        double ax = 0, ay = 0, az = 0;
        m_matrices.Project(label.anchor, ax, ay, az);
        const BoxEdge edge = NearestBoxEdge(ax - rect.x, rect.height - (ay - rect.y), box);
        const auto mid = BoxEdgeMidpoint(box, edge);
        NVec3d end{};
        const double boxDepth = std::clamp(-static_cast<double>(placement->depth), 0.0, 1.0);
        m_matrices.Unproject(rect.x + mid[0], rect.y + rect.height - mid[1], boxDepth, end);

        if (label.kind == NLabel::kCircle)
        {
            glBegin(GL_LINES);
            glVertex3dv(label.rimPoint.data());
            glVertex3dv(end.data());
            glEnd();
            // The outline holds model points around the anchor: drawn as they stand.
            // A label built in memory may not have computed it yet.
            const std::vector<std::array<double, 3>> outline =
              label.circleOutline.empty() ? label.CircleOutline() : label.circleOutline;
            glBegin(GL_LINE_LOOP);
            for (const auto& p : outline)
            {
                glVertex3dv(p.data());
            }
            glEnd();
        }
        else if (!(style.flags & NLabelStyle::kOmitLine))
        {
            if ((style.flags & NLabelStyle::kPointerSpot) && !m_thumbnails)
            {
                glEnable(GL_POINT_SMOOTH);
                glPointSize(2.2f * lineWidth);
                glBegin(GL_POINTS);
                glVertex3dv(label.anchor.data());
                glEnd();
                glDisable(GL_POINT_SMOOTH);
                glPointSize(1.0f);
            }
            if (style.flags & NLabelStyle::kPointerArrow)
            {
                double ex = 0, ey = 0, ez = 0;
                m_matrices.Project(end, ex, ey, ez);
                // The head lies along the line: from the box end towards the anchor.
                const double dx = ax - ex;
                const double dy = ay - ey;
                double angle = 0.0;
                const double length = std::sqrt(dx * dx + dy * dy);
                if (length > 0.0)
                {
                    angle = std::acos(std::clamp(dx / length, -1.0, 1.0)) * 180.0 / kPi;
                    if (dy < 0.0)
                    {
                        angle = 360.0 - angle;
                    }
                }
                double rotation = 0.0;
                NVec3d axis{};
                QuaternionToAxisAngle(camera.transform.rotation, rotation, axis);
                const double l = 0.032 / (scale > 0.0 ? scale : 1.0);
                const double w = l / 10.0;
                glPushMatrix();
                glTranslated(label.anchor[0], label.anchor[1], label.anchor[2]);
                glRotated(-rotation * 180.0 / kPi, axis[0], axis[1], axis[2]);
                glRotated(angle, 0.0, 0.0, 1.0);
                glBegin(GL_LINES);
                glVertex2d(-l, w);
                glVertex2d(-0.7 * w, 0.0);
                glVertex2d(-l, -w);
                glVertex2d(-0.7 * w, 0.0);
                glEnd();
                glPopMatrix();
            }
            glDepthFunc(GL_LEQUAL);
            glBegin(GL_LINES);
            glVertex3dv(label.anchor.data());
            glVertex3dv(end.data());
            glEnd();
        }
        glDisable(GL_LINE_STIPPLE);
    }
    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glLineWidth(1.0f);
    glDisable(GL_LINE_SMOOTH);
}

void NSceneRenderer::DrawScreenLabels(const NRenderScene& scene, const NPixelRect& rect, bool grid)
{
    if (!scene.labels)
    {
        return;
    }
    LabelProjection(rect);
    const NLabelList& labels = *scene.labels;
    for (int32_t i = 0; i < labels.Count(); ++i)
    {
        const NLabel& label = labels[i];
        NLabelPlacement* placement = m_placements.At(m_current, i);
        if (!label.IsScreenLabel() || !label.shown || !label.loaded || placement == nullptr)
        {
            continue;
        }
        DrawScreenLabel(label, rect, grid, *placement);
    }
    EndLabelProjection();
}

void NSceneRenderer::DrawScreenLabel(const NLabel& label,
                                     const NPixelRect& rect,
                                     bool grid,
                                     NLabelPlacement& placement)
{
    const double unit = std::min(rect.width, rect.height);
    placement.screenLabel = true;
    placement.visible = true;
    placement.hidden = grid;
    placement.depth = -1.0f;
    placement.screenPosition = { ScreenLabelPixel(label.anchor[0], unit, rect.width),
                                 ScreenLabelPixel(label.anchor[1], unit, rect.height) };
    LabelBoxInput in;
    in.pointX = placement.screenPosition[0];
    in.pointY = placement.screenPosition[1];
    in.textWidth = std::max(0, label.textWidth - 4);
    in.lineCount = std::max<int>(1, static_cast<int>(label.style.textLines.size()));
    in.lineHeight = LabelPreset(kDrawnLabelPreset).lineHeight;
    in.thumbnail = grid;
    in.viewportWidth = rect.width;
    in.viewportHeight = rect.height;
    StoreBox(placement, ComputeLabelBox(in), rect, m_layout.clientHeight);
    DrawLabelBox(label, placement, rect, 0.0, true);
}

void NSceneRenderer::DrawCaption(const NRenderScene& scene, const NPixelRect& rect)
{
    if (!m_settings.captions || rect.width < 49 || scene.title.empty())
    {
        return;
    }
    m_caption.SetText(scene.title);
    m_caption.anchor = { scene.captionX, scene.captionY, 1e9 };
    m_caption.textWidth = static_cast<int16_t>(
      std::clamp(m_resources ? m_resources->MeasureText(scene.title) + 8 : 120, 8, 4000));
    // The caption is the window's own label: it is not one of the view's, and no click
    // hits it.
    NLabelPlacement placement;
    LabelProjection(rect);
    // Tiles of a grid are named by their captions: the caption keeps its text there.
    DrawScreenLabel(m_caption, rect, false, placement);
    EndLabelProjection();
}

void NSceneRenderer::DrawLabelBeingPlaced(const NRenderScene& scene, const NPixelRect& rect)
{
    const NLabel* label = scene.labelBeingPlaced;
    if (!label || scene.placedPoints <= 0)
    {
        return;
    }
    double ax = 0, ay = 0, az = 0;
    if (!m_matrices.Project(label->anchor, ax, ay, az))
    {
        return;
    }
    LabelProjection(rect);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glDepthFunc(GL_ALWAYS);
    SetColour(label->style.lineColour);
    glLineWidth(label->lineWidths[0]);
    const double x0 = ax - rect.x;
    const double y0 = ay - rect.y;
    const int windowTop = m_layout.clientHeight - (rect.y + rect.height);
    const double cx = scene.cursorX - rect.x;
    const double cy = rect.height - (scene.cursorY - windowTop);
    if (label->kind == NLabel::kCircle)
    {
        double rx = cx, ry = cy, rz = 0;
        if (scene.placedPoints >= 2 && m_matrices.Project(label->rimPoint, rx, ry, rz))
        {
            rx -= rect.x;
            ry -= rect.y;
        }
        const double radius = std::hypot(rx - x0, ry - y0);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 64; ++k)
        {
            const double a = 2.0 * kPi * k / 64.0;
            glVertex3d(x0 + radius * std::cos(a), y0 + radius * std::sin(a), 0.0);
        }
        glEnd();
        if (scene.placedPoints >= 3 && radius > 0.0)
        {
            const double dx = cx - x0;
            const double dy = cy - y0;
            const double d = std::hypot(dx, dy);
            if (d > radius)
            {
                glBegin(GL_LINES);
                glVertex3d(x0 + dx / d * radius, y0 + dy / d * radius, 0.0);
                glVertex3d(cx, cy, 0.0);
                glEnd();
            }
        }
    }
    else
    {
        glBegin(GL_LINES);
        glVertex3d(x0, y0, 0.0);
        glVertex3d(cx, cy, 0.0);
        glEnd();
    }
    glLineWidth(1.0f);
    glDepthFunc(GL_LESS);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    EndLabelProjection();
}

} // namespace corvane
