// The least a program must do to turn the body model into a picture: read the object
// table, read the meshes of the first-start systems from the unpacked model data, upload
// and draw them once in one material. No view, no colour sets, no labels, no interface
// strings, and none of the program's interface libraries: only the model, the mesh
// upload and Qt's GUI, OpenGL and (for the widget form) widget modules.
//
// Two forms, each the floor of one thing the program does:
// - bench_floor PROGRAM UNPACK OUTPUT.png [W H]: draws offscreen, reads the pixels back
//   and writes a PNG (`corvane --render` is timed against it, bench/render-vs-floor.sh);
// - bench_floor --window PROGRAM UNPACK [W H]: shows a window (1280 x 800 unless told),
//   draws it once and prints "frame" when the frame is on screen (a warm start of the
//   program to its first frame is timed against it, bench_startup);
// - bench_floor --widget PROGRAM UNPACK [W H]: the same drawn by an OpenGL widget of
//   that size inside an otherwise empty 1280 x 800 widget window, the way a Qt Widgets
//   program shows OpenGL (the window composes the widget's picture with the rest of the
//   window before it reaches the screen).
#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "render/CameraMath.h"
#include "render/NGlResources.h"
#include "views/MainViewCommands.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QOpenGLWidget>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QWindow>
#include <QSurfaceFormat>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using namespace corvane;

namespace
{

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;

void* resolveGlProc(const char* name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

// The fixed-function pipeline needs a compatibility context, as the program asks for.
void useCompatibilityProfile()
{
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}

// The size asked for by the two arguments from `first` on, else 1280 x 800.
QSize requestedSize(int argc, char** argv, int first)
{
    return argc > first + 1 ? QSize(std::atoi(argv[first]), std::atoi(argv[first + 1]))
                            : QSize(kWindowWidth, kWindowHeight);
}

// Tells the parent the frame is on screen, and ends.
void reportFrame()
{
    std::printf("frame\n");
    std::fflush(stdout);
    QCoreApplication::quit();
}

// Reads the object table and prepares the model over the unpacked copy; false after
// telling why.
bool loadModel(NModel& model, const std::string& program, const std::string& unpack)
{
    auto tables = ReadShippedTables(program);
    if (!tables)
    {
        std::fprintf(stderr, "bench_floor: %s\n", tables.error().c_str());
        return false;
    }
    model.LoadModel(tables.value(), program, unpack, "");
    return true;
}

// Draws the structures `corvane --render` and the first start show without a view file
// (the first-start systems: bones, cartilages, muscles, ligaments) in one material.
void drawFirstStartMeshes(NModel& model, NGlResources& resources, int width, int height)
{
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, static_cast<double>(width) / height, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, CameraDistance(kDefaultFieldOfView, kDefaultDistanceFactor));
    // The body is about two metres tall: scale it into the unit the camera frames.
    glScaled(0.0005, 0.0005, 0.0005);
    glTranslated(0, -900, 0);
    for (int32_t i = 0; i < model.ObjectCount(); ++i)
    {
        const NObjectRecord* record = model.ObjectRecord(i);
        if (record == nullptr || record->vertexBytes == 0 ||
            (record->contentId & kFirstStartSystems) == 0)
        {
            continue;
        }
        if (NMesh* mesh = model.GetMesh(i))
        {
            resources.DrawMesh(*mesh);
        }
    }
}

int renderToFile(int argc, char** argv)
{
    const std::string program = std::string(argv[1]) + "/";
    const std::string unpack = std::string(argv[2]) + "/";
    const QSize size = requestedSize(argc, argv, 4);
    const int width = size.width();
    const int height = size.height();
    useCompatibilityProfile();
    QGuiApplication app(argc, argv);
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
    {
        std::fprintf(stderr, "bench_floor: no OpenGL context\n");
        return 1;
    }
    QOpenGLFramebufferObject framebuffer(
      width, height, QOpenGLFramebufferObject::CombinedDepthStencil);
    framebuffer.bind();
    NModel model;
    if (!loadModel(model, program, unpack))
    {
        return 1;
    }
    NGlResources resources(&resolveGlProc);
    drawFirstStartMeshes(model, resources, width, height);
    glFinish();
    const QImage image = framebuffer.toImage(true).convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[3]), "PNG"))
    {
        std::fprintf(stderr, "bench_floor: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

// A bare OpenGL window that draws the meshes once, when it is first exposed, swaps the
// frame onto the screen and says so.
class FloorWindow : public QWindow
{
  public:
    explicit FloorWindow(NModel& model)
      : m_model(model)
    {
        setSurfaceType(QSurface::OpenGLSurface);
    }
    ~FloorWindow() override
    {
        // The buffers go while the window's context is current.
        if (m_context.makeCurrent(this))
        {
            m_resources.reset();
            m_context.doneCurrent();
        }
    }

  protected:
    void exposeEvent(QExposeEvent*) override
    {
        if (!isExposed() || m_drawn)
        {
            return;
        }
        if (!m_context.isValid() && !m_context.create())
        {
            std::fprintf(stderr, "bench_floor: no OpenGL context\n");
            QCoreApplication::exit(1);
            return;
        }
        m_context.makeCurrent(this);
        m_resources = std::make_unique<NGlResources>(&resolveGlProc);
        const qreal ratio = devicePixelRatio();
        drawFirstStartMeshes(m_model,
                             *m_resources,
                             static_cast<int>(width() * ratio),
                             static_cast<int>(height() * ratio));
        m_context.swapBuffers(this);
        m_drawn = true;
        reportFrame();
    }

  private:
    NModel& m_model;
    QOpenGLContext m_context;
    std::unique_ptr<NGlResources> m_resources;
    bool m_drawn = false;
};

// A bare OpenGL widget that draws the meshes.
class FloorWidget : public QOpenGLWidget
{
  public:
    explicit FloorWidget(NModel& model)
      : m_model(model)
    {
    }
    ~FloorWidget() override
    {
        makeCurrent();
        m_resources.reset();
        doneCurrent();
    }

  protected:
    void initializeGL() override
    {
        m_resources = std::make_unique<NGlResources>(&resolveGlProc);
    }
    void paintGL() override
    {
        // Qt also paints on the resize that comes with showing: draw only the frame
        // that reaches the screen.
        if (!isVisible())
        {
            update();
            return;
        }
        const qreal ratio = devicePixelRatioF();
        drawFirstStartMeshes(m_model,
                             *m_resources,
                             static_cast<int>(width() * ratio),
                             static_cast<int>(height() * ratio));
    }

  private:
    NModel& m_model;
    std::unique_ptr<NGlResources> m_resources;
};

int showWidget(int argc, char** argv)
{
    const std::string program = std::string(argv[2]) + "/";
    const std::string unpack = std::string(argv[3]) + "/";
    useCompatibilityProfile();
    QApplication app(argc, argv);
    NModel model;
    if (!loadModel(model, program, unpack))
    {
        return 1;
    }
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new FloorWidget(model);
    view->setFixedSize(requestedSize(argc, argv, 4));
    layout->addWidget(view);
    layout->addStretch(1);
    QObject::connect(view, &QOpenGLWidget::frameSwapped, &app, &reportFrame);
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    return QApplication::exec();
}

int showWindow(int argc, char** argv)
{
    const std::string program = std::string(argv[2]) + "/";
    const std::string unpack = std::string(argv[3]) + "/";
    useCompatibilityProfile();
    QGuiApplication app(argc, argv);
    NModel model;
    if (!loadModel(model, program, unpack))
    {
        return 1;
    }
    FloorWindow window(model);
    window.resize(requestedSize(argc, argv, 4));
    window.show();
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::string(argv[1]) == "--window")
    {
        return showWindow(argc, argv);
    }
    if (argc >= 4 && std::string(argv[1]) == "--widget")
    {
        return showWidget(argc, argv);
    }
    if (argc < 4)
    {
        std::fprintf(stderr,
                     "usage: bench_floor PROGRAM_FOLDER UNPACK_FOLDER OUTPUT.png [W H]\n"
                     "       bench_floor --window PROGRAM_FOLDER UNPACK_FOLDER [W H]\n"
                     "       bench_floor --widget PROGRAM_FOLDER UNPACK_FOLDER [W H]\n");
        return 2;
    }
    return renderToFile(argc, argv);
}
