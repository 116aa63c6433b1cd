/*
 * Gives tests an offscreen framebuffer to render into and read back, plus a box mesh builder and a
 * test entry point. Draw wraps one scene in an array for the target's draw call, then returns the
 * target's image. main sets the application-wide OpenGL format before any context exists, then
 * runs all tests.
 */
#include "GlTestContext.h"

#include <QGuiApplication>
#include <QSurfaceFormat>
#include <gtest/gtest.h>

namespace corvane::test
{

GlTestContext::GlTestContext(int width, int height)
{
    m_target.create(width, height);
}

void GlTestContext::Resize(int width, int height)
{
    m_target.resize(width, height);
}

QImage GlTestContext::Draw(NSceneRenderer& renderer, NRenderScene& scene)
{
    // The target's draw takes an array of scenes, so the single scene goes in a one-element array.
    NRenderScene* scenes[] = { &scene };
    m_target.draw(renderer, scenes);
    return m_target.image();
}

std::unique_ptr<NMesh> BoxMesh(NVec3 a, NVec3 b)
{
    auto mesh = std::make_unique<NMesh>();
    // Corners 0 to 3 lie on the min-z face and 4 to 7 on the max-z face, in the same order.
    mesh->positions = {
        { a.x, a.y, a.z }, { b.x, a.y, a.z }, { b.x, b.y, a.z }, { a.x, b.y, a.z },
        { a.x, a.y, b.z }, { b.x, a.y, b.z }, { b.x, b.y, b.z }, { a.x, b.y, b.z }
    };
    // Two triangles per face. For example, {0, 2, 1} runs clockwise seen from +z, so it is
    // counter-clockwise from outside the min-z face.
    mesh->triangles = { { 0, 2, 1 }, { 0, 3, 2 }, { 4, 5, 6 }, { 4, 6, 7 },
                        { 0, 1, 5 }, { 0, 5, 4 }, { 3, 7, 6 }, { 3, 6, 2 },
                        { 0, 4, 7 }, { 0, 7, 3 }, { 1, 2, 6 }, { 1, 6, 5 } };
    return mesh;
}

} // namespace corvane::test

int main(int argc, char** argv)
{
    // Context sharing and the default format must be set before QGuiApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
