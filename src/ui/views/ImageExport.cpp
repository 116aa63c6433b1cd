/*
 * Turns the main view into an image file. RenderMainViewImage draws the view's scene into an
 * offscreen target at the framebuffer size. PrepareExportImage makes that picture opaque, or keys
 * the background colour out to transparent. ExportMainViewImage checks the extension first and
 * then joins the two. SaveMainViewImage is the interactive entry: it asks for a path with a file
 * dialog and reports any failure in a message box. Failures travel as Result and Status values.
 */
#include "ui/views/ImageExport.h"

#include "core/ConfigKeys.h"
#include "core/NConfigStore.h"
#include "model/NModel.h"
#include "names/StringIds.h"
#include "names/UiStrings.h"
#include "ui/core/ImageWriter.h"
#include "ui/core/UiText.h"
#include "ui/render/NOffscreenTarget.h"
#include "ui/views/NTileView.h"
#include "views/NScene.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <optional>

namespace corvane::ui
{
namespace
{

// Unpacks a 0x00BBGGRR colour with red in the low byte: 0x00336699 gives red 0x99, green 0x66 and
// blue 0x33.
QRgb rgbOf(uint32_t colour)
{
    return qRgb(static_cast<int>(colour & 0xFFu),
                static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

} // namespace

QImage PrepareExportImage(const QImage& picture,
                          uint32_t backgroundColour,
                          bool transparentBackground)
{
    if (!transparentBackground)
    {
        // Opaque export: RGB32 drops any alpha the drawing carried.
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    QImage prepared = picture.convertToFormat(QImage::Format_ARGB32);
    // qRgb sets alpha 0xFF; masking to 24 bits leaves the background with alpha 0. That one value
    // is both the comparison key and the pixel written in place.
    const QRgb background = rgbOf(backgroundColour) & 0xFFFFFFu;
    for (int y = 0; y < prepared.height(); ++y)
    {
        // ARGB32 stores one QRgb per pixel, so each row is walked as an array of them.
        auto* row = reinterpret_cast<QRgb*>(prepared.scanLine(y));
        for (int x = 0; x < prepared.width(); ++x)
        {
            // Only an exact RGB match counts, whatever the pixel's alpha; a pixel one step off the
            // background stays opaque.
            if ((row[x] & 0xFFFFFFu) == background)
            {
                row[x] = background; // alpha 0
            }
        }
    }
    return prepared;
}

Result<QImage> RenderMainViewImage(NTileView& view)
{
    NScene* scene = view.scene();
    if (scene == nullptr || view.model() == nullptr)
    {
        return Error{ "the main view shows no scene" };
    }
    const QSize size = view.framebufferSize();
    NOffscreenTarget target;
    if (!target.create(size.width(), size.height()))
    {
        return Error{ target.errorText().toStdString() };
    }
    // The target draws a list of scenes; the main view contributes its single one.
    NScene* scenes[] = { scene };
    uint32_t error = 0;
    QImage picture = target.render(
      scenes, view.model()->Materials(), view.colourShift(), view.frameState(), error);
    if (error != 0 || picture.isNull())
    {
        // The error code is shown in hexadecimal, so 1282 appears as 502.
        return Error{ QStringLiteral("drawing the view failed with graphics error %1")
                        .arg(error, 0, 16)
                        .toStdString() };
    }
    return picture;
}

Status ExportMainViewImage(NTileView& view, const std::string& path, const NConfigStore& config)
{
    // Checked before drawing: a name the encoder refuses costs no picture.
    const std::string extension = ImageExtensionOf(path);
    const std::optional<ImageFormat> format = ImageFormatOfExtension(extension);
    if (!format)
    {
        return Error{ UnknownImageFormatText(extension) };
    }
    Result<QImage> picture = RenderMainViewImage(view);
    if (!picture)
    {
        return Error{ picture.error() };
    }
    // Transparency applies only to PNG, and only when the configured value is non-zero; every
    // other format gets the opaque picture.
    const bool transparent =
      *format == ImageFormat::Png && config.GetInt(config::kMainViewPng.section,
                                                   config::kMainViewPng.key,
                                                   config::kMainViewPng.defaultValue) != 0;
    // Background 0 is the one whose colour is keyed out.
    return WriteImage(PrepareExportImage(picture.value(), view.background(0).colour, transparent),
                      path);
}

void SaveMainViewImage(QWidget* parent, NTileView& view, NConfigStore& config)
{
    const QString title = uiText(strings::kSaveAsImage);
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QStringLiteral("saveImageDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets ".bmp" added.
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setNameFilters(
      { QStringLiteral("Images (*.bmp *.png *.jpg *.pcx *.tga *.gif)"), QStringLiteral("* (*)") });
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    const NScene* scene = view.scene();
    if (scene != nullptr && !scene->view.path.empty())
    {
        // Only the base name is proposed, so the pictures folder set above stays in use.
        dialog.selectFile(QFileInfo(QString::fromStdString(scene->view.path)).completeBaseName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    // encodeName converts the chosen path to the local 8-bit file name encoding used by the
    // std::string path.
    const Status written = ExportMainViewImage(view, QFile::encodeName(path).toStdString(), config);
    if (!written)
    {
        // The path goes on the first line and the reason on the second.
        QMessageBox::warning(
          parent,
          title,
          QStringLiteral("%1\n%2").arg(path, QString::fromStdString(written.error())));
    }
}

} // namespace corvane::ui
