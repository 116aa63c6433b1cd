#include "app/Commands.h"
#include "app/DisplayCheck.h"
#include "core/NFolders.h"
#include "model/GzipFile.h"
#include "model/NModel.h"
#include "model/NShippedTables.h"
#include "render/CameraMath.h"
#include "ui/core/ImageWriter.h"
#include "ui/render/NGLListServer.h"
#include "ui/render/NOffscreenTarget.h"
#include "ui/render/OpenGLFormat.h"
#include "ui/render/QtGlyphRasteriser.h"
#include "views/CatalogStartup.h"
#include "views/NImageList.h"
#include "views/NScene.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace corvane::app
{

namespace
{
int fail(const QString& message)
{
    std::fprintf(stderr, "corvane: %s\n", qPrintable(message));
    return 1;
}

bool hasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0')
    {
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The size of a gzip file and its trailer (the CRC-32 and the length of the data it
// packs): enough to tell two model data files apart. Nothing when it cannot be read.
std::optional<std::pair<std::uintmax_t, std::array<char, 8>>> gzipIdentity(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in)
    {
        return std::nullopt;
    }
    std::array<char, 8> trailer{};
    if (size >= trailer.size())
    {
        in.seekg(static_cast<std::streamoff>(size - trailer.size()));
        if (!in.read(trailer.data(), static_cast<std::streamsize>(trailer.size())))
        {
            return std::nullopt;
        }
    }
    return std::make_pair(size, trailer);
}

// An unpacked copy the user's own start left behind is read as it is, unless the
// program now ships other model data than the copy was unpacked from (the program's
// next start replaces it; drawing from it would put the old meshes under the new object
// table). Otherwise the model is unpacked into a temporary folder, so this mode never
// writes into the user's folders.
bool usableUnpackedCopy(const std::string& userFolder, const std::string& programFolder)
{
    // A damaged or cut copy is never drawn from: it must match the length and CRC-32
    // that the installed file's gzip trailer records.
    if (!NModel::UnpackedCopyMatches(userFolder + kUnpackedModelFile,
                                     userFolder + kCompressedModelFile))
    {
        return false;
    }
    const std::string shippedPath = programFolder + kCompressedModelFile;
    const auto shipped = gzipIdentity(shippedPath);
    if (!shipped || gzipIdentity(userFolder + kCompressedModelFile) == shipped)
    {
        return true;
    }
    // The program ships other data than the copy came from. The window replaces the copy
    // at its next start unless the shipped file is damaged; then it keeps it, and so does
    // this.
    const GzipResult shippedCheck = InflateGzipFile(
      shippedPath, NModel::kMaxUnpackedBytes, [](const char*, size_t) { return true; });
    return shippedCheck.outcome == GzipOutcome::kDamaged;
}
// Where command-line runs keep their own unpacked copy of the shipped model data, so
// they inflate it once instead of on every run: the user's cache folder
// ($XDG_CACHE_HOME, else ~/.cache), never the data folder. The copy is checked against
// the shipped file's trailer like any other before it is drawn from. Empty when there
// is no such folder and none can be made private to the user.
std::string renderCacheFolder()
{
    namespace fs = std::filesystem;
    std::string base;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/')
    {
        base = cache;
    }
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    {
        base = std::string(home) + "/.cache";
    }
    if (base.empty())
    {
        return {};
    }
    const fs::path folder = fs::path(base) / "corvane";
    std::error_code error;
    fs::create_directories(folder, error);
    const auto status = fs::symlink_status(folder, error);
    if (error || !fs::is_directory(status))
    {
        return {};
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return error ? std::string() : folder.string() + "/";
}

} // namespace

int runRender(const RenderOptions& options)
{
    // The format comes from the output's extension; a name no encoder takes is refused
    // before anything is drawn or written.
    const std::string target = QFile::encodeName(options.outputPath).toStdString();
    const std::string extension = ui::ImageExtensionOf(target);
    if (!ui::ImageFormatOfExtension(extension))
    {
        return fail(QStringLiteral("cannot write '%1': %2")
                      .arg(options.outputPath,
                           QString::fromStdString(ui::UnknownImageFormatText(extension))));
    }
    if (!hasDisplay())
    {
        return fail(QStringLiteral("--render needs a display (set DISPLAY, or run it under "
                                   "xvfb-run)"));
    }
    DisplayConnection display;
    if (!display.problem().empty())
    {
        return fail(QString::fromStdString(display.problem()));
    }
    corvane::ui::PrepareSharedOpenGL();
    static int argc = 1;
    static char name[] = "corvane";
    static char* argv[] = { name, nullptr };
    QGuiApplication application(argc, argv);
    display.close();

    const NFolders folders(detectPlatformFolders());
    QTemporaryDir scratch;
    CatalogPaths paths;
    paths.programFolder = folders.ProgramFolder();
    paths.exclusionViewPath = folders.ExclusionViewPath();
    if (usableUnpackedCopy(folders.UserDataFolder(), folders.ProgramFolder()))
    {
        paths.sourceFolder = folders.UserDataFolder();
        paths.unpackFolder = folders.UserDataFolder();
    }
    else if (const std::string cache = renderCacheFolder(); !cache.empty())
    {
        paths.sourceFolder = folders.ProgramFolder();
        paths.unpackFolder = cache;
    }
    else
    {
        if (!scratch.isValid())
        {
            return fail(QStringLiteral("cannot create a temporary folder"));
        }
        paths.sourceFolder = folders.ProgramFolder();
        paths.unpackFolder = scratch.path().toStdString() + "/";
    }
    auto model = LoadCatalog(paths);
    if (!model)
    {
        return fail(QStringLiteral("cannot load the model data from %1: %2")
                      .arg(QString::fromStdString(paths.programFolder),
                           QString::fromStdString(model.error())));
    }
    NModel& catalog = *model.value();

    NScene scene;
    if (!options.viewPath.isEmpty())
    {
        // An image view's picture goes into the program's list, where the renderer
        // finds it.
        if (!OpenViewIntoScene(scene, catalog, options.viewPath.toStdString(), &ProgramImageList()))
        {
            return fail(QStringLiteral("cannot read the view file '%1'").arg(options.viewPath));
        }
    }
    else
    {
        OpenFirstStartView(scene, catalog);
    }
    if (options.direction >= 0)
    {
        NTransform& transform = scene.view.camera.transform;
        transform.Reset(NTransform::kResetAll);
        transform.rotation = StandardOrientation(options.direction);
    }

    ui::NGLListServer listServer;
    if (!listServer.create())
    {
        return fail(QStringLiteral("no OpenGL context could be created"));
    }
    listServer.createLabelFont(
      std::make_shared<ui::QtGlyphRasteriser>(QStringLiteral("Arial"), 700, -12, 1.0));

    // Drawn as the main view draws it, at exactly the size asked.
    ui::NOffscreenTarget picture;
    if (!picture.create(options.width, options.height))
    {
        return fail(picture.errorText());
    }
    NScene* scenes[] = { &scene };
    uint32_t renderError = 0;
    QImage image = picture.render(scenes, catalog.Materials(), 0, ui::NFrameState{}, renderError);
    if (renderError != 0)
    {
        return fail(
          QStringLiteral("drawing the view failed with graphics error %1").arg(renderError, 0, 16));
    }
    if (image.isNull())
    {
        return fail(QStringLiteral("drawing the view failed"));
    }
    // Encoded in memory and written atomically: a failure leaves no partial file, and a
    // device, FIFO or folder at the target is refused rather than replaced.
    const Status saved = ui::WriteImage(image, target);
    if (!saved.ok())
    {
        return fail(QStringLiteral("cannot write '%1': %2")
                      .arg(options.outputPath, QString::fromStdString(saved.error())));
    }
    return 0;
}

} // namespace corvane::app
