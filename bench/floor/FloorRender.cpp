// The least a program must do to turn the body model into a picture: read the object
// table, read the meshes of the first-start systems from the unpacked model data, upload and draw it once in one
// material, read the pixels back and write a PNG. No view, no colour sets, no labels,
// no interface strings. `corvane --render` is timed against it.
#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "render/CameraMath.h"
#include "render/NGlResources.h"
#include "ui/render/NOffscreenTarget.h"
#include "views/MainViewCommands.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace corvane;

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: bench_floor PROGRAM_FOLDER UNPACK_FOLDER OUTPUT.png [W H]\n");
        return 2;
    }
    const std::string program = std::string(argv[1]) + "/";
    const std::string unpack = std::string(argv[2]) + "/";
    const int width = argc > 5 ? std::atoi(argv[4]) : 1280;
    const int height = argc > 5 ? std::atoi(argv[5]) : 800;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    ui::NOffscreenTarget target;
    if (!target.create(width, height))
    {
        std::fprintf(stderr, "bench_floor: %s\n", qPrintable(target.errorText()));
        return 1;
    }
    auto tables = ReadShippedTables(program);
    if (!tables)
    {
        std::fprintf(stderr, "bench_floor: %s\n", tables.error().c_str());
        return 1;
    }
    NModel model;
    model.LoadModel(tables.value(), program, unpack, "");
    std::shared_ptr<NGlResources> resources = target.resources();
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
        // The structures `corvane --render` draws without a view file: the first-start
        // systems (bones, cartilages, muscles, ligaments).
        if (record == nullptr || record->vertexBytes == 0 ||
            (record->contentId & kFirstStartSystems) == 0)
        {
            continue;
        }
        if (NMesh* mesh = model.GetMesh(i))
        {
            resources->DrawMesh(*mesh);
        }
    }
    glFinish();
    const QImage image = target.image();
    if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[3]), "PNG"))
    {
        std::fprintf(stderr, "bench_floor: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
