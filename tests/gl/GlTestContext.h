#pragma once

#include "model/NMesh.h"
#include "render/NGlResources.h"
#include "render/NSceneRenderer.h"
#include "ui/render/NOffscreenTarget.h"

#include <QImage>

#include <memory>

namespace corvane::test
{

// The program's offscreen target for a test: a framebuffer of a given size in a context
// of the 3D windows' share group, current for the lifetime of the object; the tests draw
// into it through the same frame function as the windows.
class GlTestContext
{
  public:
    GlTestContext(int width, int height);

    bool IsValid() const
    {
        return m_target.isValid();
    }
    // Resizes the framebuffer; a renderer is fitted to the new size at its next draw.
    void Resize(int width, int height);
    // Draws one scene into the framebuffer and reads it back.
    QImage Draw(NSceneRenderer& renderer, NRenderScene& scene);
    std::shared_ptr<NGlResources> Resources() const
    {
        return m_target.resources();
    }
    int Width() const
    {
        return m_target.width();
    }
    int Height() const
    {
        return m_target.height();
    }

  private:
    ui::NOffscreenTarget m_target;
};

// An axis-aligned box as a closed triangle mesh, faces wound counter-clockwise outside.
std::unique_ptr<NMesh> BoxMesh(NVec3 min, NVec3 max);

} // namespace corvane::test
