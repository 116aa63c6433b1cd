// With CORVANE_BENCH_IMAGES=FOLDER it also writes the whole model in full detail and
// with the coarser meshes drawn while moving (full.png, moving.png).
//
// Measures the renderer on the body model (or, without the data set, on a synthetic
// model of similar size): milliseconds per frame while turning the whole model and the
// skeleton alone, the same triangles drawn by a bare loop over the resident buffers (the
// floor), milliseconds per pick, and what a view full of labels costs: a frame of 800
// labels without a model, and a label hit test. Prints one line per number.
#include "model/NMesh.h"
#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "render/ColourSystems.h"
#include "render/InteractionMath.h"
#include "render/NColourSet.h"
#include "render/NGlResources.h"
#include "render/NSceneRenderer.h"
#include "ui/render/NOffscreenTarget.h"
#include "ui/render/QtGlyphRasteriser.h"
#include "views/MainViewCommands.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QGuiApplication>
#include <QImage>
#include <QSurfaceFormat>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace corvane;

namespace
{

// Size of the offscreen target and of the floor's viewport.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;
// The number of timed runs behind every median; with 20 runs the median is the 11th-fastest time.
constexpr int kFrames = 20;

// glFinish sits inside the timed span, so each time covers the GPU finishing the work and not only
// the issuing of the commands.
double MedianMs(const std::function<void()>& work, int runs = kFrames)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A sphere of about 2 × rings × segments triangles.
std::unique_ptr<NMesh> Sphere(float cx, float cy, float cz, float r, int rings, int segments)
{
    // Vertices are laid out ring by ring, each ring with `segments` points; rings run from one
    // pole (v = 0) to the other (v = π), giving (rings + 1) × segments vertices, 992 for 30 rings
    // of 32.
    auto mesh = std::make_unique<NMesh>();
    for (int i = 0; i <= rings; ++i)
    {
        const double v = M_PI * i / rings;
        for (int j = 0; j < segments; ++j)
        {
            const double u = 2 * M_PI * j / segments;
            mesh->positions.push_back({ static_cast<float>(cx + r * std::sin(v) * std::cos(u)),
                                        static_cast<float>(cy + r * std::cos(v)),
                                        static_cast<float>(cz + r * std::sin(v) * std::sin(u)) });
        }
    }
    for (int i = 0; i < rings; ++i)
    {
        for (int j = 0; j < segments; ++j)
        {
            // Indices are 16-bit, which holds while (rings + 1) × segments stays within 65536.
            const auto a = static_cast<uint16_t>(i * segments + j);
            // The modulo wraps the last segment of a ring back to its first point, closing the
            // ring.
            const auto b = static_cast<uint16_t>(i * segments + (j + 1) % segments);
            const auto c = static_cast<uint16_t>((i + 1) * segments + j);
            const auto d = static_cast<uint16_t>((i + 1) * segments + (j + 1) % segments);
            mesh->triangles.push_back({ a, b, c });
            mesh->triangles.push_back({ b, d, c });
        }
    }
    return mesh;
}

// Either model owns the meshes (data set) or synthetic does; meshes holds non-owning pointers used
// by every scene, and source names which one was measured.
struct BenchModel
{
    std::unique_ptr<NModel> model;
    std::vector<std::unique_ptr<NMesh>> synthetic;
    std::vector<NMesh*> meshes;
    std::string source;
};

BenchModel LoadBenchModel(const std::string& folder)
{
    BenchModel out;
    auto tables = ReadShippedTables(folder);
    // A fixed folder under the temporary folder, reused across runs; create_directories does
    // nothing when it already exists.
    const std::string unpack =
      (std::filesystem::temp_directory_path() / "corvane-bench-render/").string();
    std::filesystem::create_directories(unpack);
    // The real model is used only when the tables read and the compressed model file is present in
    // the folder.
    if (tables.ok() && std::filesystem::exists(folder + kCompressedModelFile))
    {
        out.model = std::make_unique<NModel>();
        out.model->LoadModel(tables.value(), folder, unpack, "");
        for (int32_t i = 0; i < out.model->ObjectCount(); ++i)
        {
            const NObjectRecord* record = out.model->ObjectRecord(i);
            // Objects without vertex data and those in the model's exclusion mask never reach the
            // scenes.
            if (record && record->vertexBytes != 0 && !out.model->ExclusionMask().Get(i))
            {
                if (NMesh* mesh = out.model->GetMesh(i))
                {
                    out.meshes.push_back(mesh);
                }
            }
        }
        out.model->EndMeshReading();
        out.model->SetReducedDetailSource(folder + kReducedModelFile, folder + kCompressedModelFile);
        out.model->UseReducedDetail();
        out.source = "body model in " + folder;
    }
    // The synthetic model also stands in when the data set loaded but yielded no meshes.
    if (out.meshes.empty())
    {
        // 320 spheres, a fifth of them "skeleton": about 0.6 M triangles.
        for (int k = 0; k < 320; ++k)
        {
            // A 16 × 20 grid of spheres: x runs from -7.5 to 7.5, y from -10 to 9.
            auto mesh = Sphere(static_cast<float>(k % 16) - 7.5f,
                               static_cast<float>(k / 16) - 10.0f,
                               0.0f,
                               0.45f,
                               30,
                               32);
            // Every fifth sphere, 64 in all, is marked skeleton; the rest cartilage.
            mesh->systemMask = (k % 5 == 0) ? kMaskSkel : kMaskCart;
            out.meshes.push_back(mesh.get());
            out.synthetic.push_back(std::move(mesh));
        }
        out.source = "synthetic model (no data set in " + folder + ")";
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // Taken before Qt starts so "process start to first frame" includes application and context
    // start-up.
    const auto processStart = std::chrono::steady_clock::now();
    // Qt reads this attribute only if it is set before the application object is built.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);

    // The program's own offscreen target: its context stays current, its framebuffer bound.
    ui::NOffscreenTarget target;
    if (!target.create(kWidth, kHeight))
    {
        std::fprintf(
          stderr, "bench_render: %s (run under xvfb-run)\n", qPrintable(target.errorText()));
        return 1;
    }
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : CORVANE_PROGRAM_DIR;
    BenchModel bench = LoadBenchModel(folder);
    size_t triangles = 0;
    for (NMesh* mesh : bench.meshes)
    {
        triangles += mesh->TriangleCount();
    }
    std::printf("model: %s, %zu objects, %zu triangles\n",
                bench.source.c_str(),
                bench.meshes.size(),
                triangles);

    std::shared_ptr<NGlResources> resources = target.resources();
    NSceneRenderer renderer(resources);
    renderer.Resize(kWidth, kHeight, 1);

    // Scenes with colour-set materials, as the program draws them.
    std::vector<uint32_t> masks;
    std::vector<int32_t> groups;
    std::vector<int32_t> materials;
    // Each mesh is its own group, numbered by its place in the list.
    for (size_t i = 0; i < bench.meshes.size(); ++i)
    {
        masks.push_back(bench.meshes[i]->systemMask);
        groups.push_back(static_cast<int32_t>(i));
        materials.push_back(bench.meshes[i]->materialIndex);
    }
    NSceneColours colours;
    const ColourSetInput input{ masks, groups, materials, {}, nullptr, 0 };
    NRenderScene whole;
    NRenderScene skeleton;
    NRenderScene firstStartView; // the systems a first start shows
    for (size_t i = 0; i < bench.meshes.size(); ++i)
    {
        // Every object gets its material from colour set 0.
        const NMaterial* material = &colours.ObjectMaterial(input, 0, static_cast<int32_t>(i));
        whole.objects.push_back({ bench.meshes[i], material, 1, 0, 0 });
        // The skeleton scene wants meshes whose mask is exactly the skeleton bit, while the
        // first-start scene takes any mesh sharing a bit with the first-start systems.
        if (bench.meshes[i]->systemMask == kMaskSkel)
        {
            skeleton.objects.push_back({ bench.meshes[i], material, 1, 0, 0 });
        }
        if ((bench.meshes[i]->systemMask & kFirstStartSystems) != 0)
        {
            firstStartView.objects.push_back({ bench.meshes[i], material, 1, 0, 0 });
        }
    }
    NRenderScene* wholeScenes[] = { &whole };
    NRenderScene* skeletonScenes[] = { &skeleton };
    NRenderScene* firstStartScenes[] = { &firstStartView };

    // The first frame is timed separately because it uploads every mesh.
    const auto firstStart = std::chrono::steady_clock::now();
    renderer.Render(wholeScenes);
    glFinish();
    const auto firstEnd = std::chrono::steady_clock::now();
    std::printf("first frame (uploads every mesh): %.1f ms; process start to first frame: "
                "%.0f ms\n",
                std::chrono::duration<double, std::milli>(firstEnd - firstStart).count(),
                std::chrono::duration<double, std::milli>(firstEnd - processStart).count());

    // Each run turns the scene's camera a further drag step of 7 about the vertical axis before
    // drawing, so the 20 frames each see a new angle, and the turn stays in the scene afterwards.
    auto turning = [&](NRenderScene& scene, NRenderScene** scenes)
    {
        return MedianMs(
          [&]
          {
              scene.camera.transform.rotation = ComposeRotation(
                AxisDragRotation(kDragVerticalAxis, 7), scene.camera.transform.rotation);
              renderer.Render(std::span<NRenderScene* const>(scenes, 1));
          });
    };
    const double wholeMs = turning(whole, wholeScenes);
    const double skeletonMs = turning(skeleton, skeletonScenes);
    const double firstStartMs = turning(firstStartView, firstStartScenes);
    size_t firstStartTriangles = 0;
    for (const auto& object : firstStartView.objects)
    {
        firstStartTriangles += object.mesh->TriangleCount();
    }

    // The floor: the same buffers, one material, no per-object state at all.
    const NCamera camera = renderer.WorkingCamera();
    // No lighting, materials or per-object state: only the projection, the camera and a draw call
    // per mesh.
    const double floorMs = MedianMs(
      [&]
      {
          glViewport(0, 0, kWidth, kHeight);
          glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
          glMatrixMode(GL_PROJECTION);
          glLoadIdentity();
          gluPerspective(30.0, static_cast<double>(kWidth) / kHeight, 0.1, 100.0);
          glMatrixMode(GL_MODELVIEW);
          glLoadIdentity();
          glTranslated(0, 0, CameraDistance(kDefaultFieldOfView, kDefaultDistanceFactor));
          glMultMatrixd(CameraMatrix(camera).data());
          for (NMesh* mesh : bench.meshes)
          {
              resources->DrawMesh(*mesh);
          }
      });

    // While the camera moves the windows draw the coarser meshes.
    renderer.SetReducedDetail(true);
    renderer.Render(wholeScenes);
    glFinish();
    // Read right after one reduced-detail frame, so it counts the coarser triangles.
    const size_t movingTriangles = renderer.DrawnTriangles();
    if (const char* images = std::getenv("CORVANE_BENCH_IMAGES"); images != nullptr)
    {
        // Both pictures for the eye, whole and close up (the hands beside the hips): the
        // coarser meshes must keep every shape.
        const NCamera saved = whole.camera;
        // Three zooms, each drawn with coarse and full meshes, give six files named like
        // moving-x1.png and full-x12.png.
        for (const double zoom : { 1.0, 4.0, 12.0 })
        {
            whole.camera.transform.SetScale(zoom);
            for (const bool moving : { true, false })
            {
                renderer.SetReducedDetail(moving);
                renderer.Render(wholeScenes);
                glFinish();
                target.image().save(QStringLiteral("%1/%2-x%3.png")
                                      .arg(QString::fromLocal8Bit(images),
                                           moving ? QStringLiteral("moving") : QStringLiteral("full"))
                                      .arg(zoom));
            }
        }
        // Camera and detail setting are put back so the moving timing starts from the state it had
        // without images.
        whole.camera = saved;
        renderer.SetReducedDetail(true);
    }
    const double movingMs = turning(whole, wholeScenes);
    renderer.SetReducedDetail(false);

    // One full-detail frame is drawn before picking, so the picks follow a full-detail frame.
    renderer.Render(wholeScenes);
    glFinish();
    NPickResult hit;
    const double pickMs = MedianMs([&] { hit = renderer.PickAt(kWidth / 2, kHeight / 2); });

    std::printf("frame, whole model turning: %.1f ms\n", wholeMs);
    std::printf(
      "frame, skeleton alone (%zu objects): %.1f ms\n", skeleton.objects.size(), skeletonMs);
    std::printf("frame, first-start view (skeleton and muscles, %zu objects, %zu triangles): "
                "%.1f ms\n",
                firstStartView.objects.size(),
                firstStartTriangles,
                firstStartMs);
    // The ratio shows how far the renderer's per-object work adds to the bare buffer loop; 1.5
    // means half again the floor's time.
    std::printf("floor, bare buffer loop: %.1f ms (whole model frame / floor = %.2f)\n",
                floorMs,
                wholeMs / floorMs);
    std::printf("frame, whole model while moving (coarser meshes, %zu triangles): %.1f ms "
                "(%.2f of the floor, %.1f frames a second)\n",
                movingTriangles,
                movingMs,
                movingMs / floorMs,
                1000.0 / movingMs);
    std::printf("pick at the centre: %.1f ms (%.2f of a frame), hit kind %d object %d\n",
                pickMs,
                pickMs / wholeMs,
                hit.kind,
                hit.index);

    // A full label list (800 model labels of two lines each, always shown) over nothing:
    // boxes are measured, placed and drawn anew in every frame.
    ui::QtGlyphRasteriser rasteriser;
    // The font lists are built from Qt's glyphs before any label is measured or drawn.
    resources->BuildFontLists(rasteriser);
    NLabelList labels;
    // 40 labels to a row, x stepping by 1/40 from -0.5 and y by 1/20 from -0.5, with each label
    // point just up and right of its anchor.
    for (int i = 0; i < NLabelList::kCapacity; ++i)
    {
        NLabel* label = labels.Add(NLabel::kModel);
        const double x = (i % 40) / 40.0 - 0.5;
        const double y = (i / 40) / 20.0 - 0.5;
        label->anchor = { x, y, 0.0 };
        label->labelPoint = { x + 0.01, y + 0.01, 0.0 };
        label->loaded = 1;
        label->style.flags |= NLabelStyle::kShowAlways;
        label->SetText(NStringArray{ u"Musculus biceps brachii", u"(caput longum)" });
    }
    NRenderScene labelled;
    labelled.labels = &labels;
    NRenderScene* labelledScenes[] = { &labelled };
    // A scene with no objects, so the turning frames cost only the labels.
    const double labelsMs = turning(labelled, labelledScenes);
    int32_t labelHit = -1;
    const double hitMs = MedianMs(
      [&]
      {
          // Each timed run does 100 hit tests, moving one pixel right each time from the centre.
          for (int k = 0; k < 100; ++k)
          {
              labelHit = renderer.HitTestLabel(0, kWidth / 2 + k, kHeight / 2);
          }
      });
    // Boxes are measured in every frame rather than cached in the labels: what that
    // costs for the whole list.
    int widest = 0;
    const double measureMs = MedianMs(
      [&]
      {
          // Every text line of every label is measured, as each frame does.
          for (const NLabel& label : labels)
          {
              for (const std::u16string& line : label.style.textLines)
              {
                  widest = std::max(widest, resources->MeasureText(line));
              }
          }
      });
    std::printf("frame, 800 labels without a model: %.1f ms (measuring their lines: %.3f ms, "
                "widest %d)\n",
                labelsMs,
                measureMs,
                widest);
    // Each median covers 100 tests, so milliseconds per run × 1000 / 100 gives microseconds per
    // test: 0.05 ms prints as 0.50 us.
    std::printf("label hit test over 800 boxes: %.2f us (hit %d)\n", hitMs * 10.0, labelHit);
    // main's share of the GL resources is dropped here, before the renderer and the target are
    // destroyed at the end of main.
    resources.reset();
    return 0;
}
