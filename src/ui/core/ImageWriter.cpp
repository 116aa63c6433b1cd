/*
 * Turns a QImage into the bytes of an image file through Magick++, choosing the format from the
 * file's extension. WriteImage chains the steps: ImageExtensionOf takes the extension,
 * ImageFormatOfExtension maps it through kFormats without regard to case, EncodeImage packs the
 * pixels and has the library encode them, and writeFileAtomically stores the result. A failure at
 * any step comes back as an Error with a message, and exceptions from the library become such an
 * Error too. The library is initialised once per process, on the first encode.
 */
#include "ui/core/ImageWriter.h"

#include "core/AtomicFile.h"

#include <Magick++.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <vector>

namespace corvane::ui
{
namespace
{

struct FormatName
{
    std::string_view extension;
    ImageFormat format;
    const char* codec; // the image library's name of the format
};

// The one table of accepted extensions and library codec names; only "jpg" is accepted, not
// "jpeg".
constexpr std::array<FormatName, 6> kFormats{ {
  { "png", ImageFormat::Png, "PNG" },
  { "jpg", ImageFormat::Jpeg, "JPEG" },
  { "pcx", ImageFormat::Pcx, "PCX" },
  { "bmp", ImageFormat::Bmp, "BMP" },
  { "tga", ImageFormat::Tga, "TGA" },
  { "gif", ImageFormat::Gif, "GIF" },
} };

const char* codecOf(ImageFormat format)
{
    for (const FormatName& name : kFormats)
    {
        if (name.format == format)
        {
            return name.codec;
        }
    }
    // Any format that has no row in the table is encoded as PNG.
    return "PNG";
}

void initialiseLibrary()
{
    static std::once_flag once;
    // call_once makes several threads that encode for the first time at the same moment still
    // initialise the library just once.
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

} // namespace

std::optional<ImageFormat> ImageFormatOfExtension(std::string_view extension)
{
    // Folding to lower case makes "JPG" and "Jpg" both match the "jpg" row.
    std::string folded(extension);
    std::transform(folded.begin(),
                   folded.end(),
                   folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const FormatName& name : kFormats)
    {
        if (name.extension == folded)
        {
            return name.format;
        }
    }
    return std::nullopt;
}

std::string ImageExtensionOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name, so "out.d/image" has no extension;
    // "shot.PNG" gives "PNG", and "shot." gives an empty string.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    {
        return {};
    }
    return path.substr(dot + 1);
}

std::string UnknownImageFormatText(std::string_view extension)
{
    return "unknown image format '" + std::string(extension) +
           "' (use png, jpg, pcx, bmp, tga or gif)";
}

Result<std::string> EncodeImage(const QImage& image, ImageFormat format)
{
    if (image.isNull())
    {
        return Error{ "the image is empty" };
    }
    // Only PNG keeps transparency; every other format is packed as RGB, which drops the alpha
    // channel.
    const bool alpha = format == ImageFormat::Png && image.hasAlphaChannel();
    // Rows top first, channels in the order named: what the library reads.
    const QImage pixels =
      image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int width = pixels.width();
    const int height = pixels.height();
    // An RGBA image 100 pixels wide gives 400 bytes per row.
    const size_t rowBytes = static_cast<size_t>(width) * (alpha ? 4 : 3);
    std::vector<unsigned char> packed(rowBytes * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        // QImage pads each scan line to a multiple of 4 bytes, so the rows are copied one at a
        // time: an RGB row 3 pixels wide holds 9 bytes of pixels in a 12-byte line.
        std::copy_n(pixels.constScanLine(y), rowBytes, packed.data() + rowBytes * y);
    }
    initialiseLibrary();
    try
    {
        // CharPixel with the "RGB" or "RGBA" map tells the library to read one byte per channel,
        // in the order the rows were packed above.
        Magick::Image encoded(static_cast<unsigned int>(width),
                              static_cast<unsigned int>(height),
                              alpha ? "RGBA" : "RGB",
                              Magick::CharPixel,
                              packed.data());
        encoded.magick(codecOf(format));
        if (format == ImageFormat::Jpeg)
        {
            // Quality 90 is set for JPEG only.
            encoded.quality(90);
        }
        Magick::Blob blob;
        encoded.write(&blob);
        // The library is treated as having failed when it writes an empty blob, even without an
        // exception.
        if (blob.length() == 0)
        {
            return Error{ std::string("the image library wrote no ") + codecOf(format) + " data" };
        }
        return std::string(static_cast<const char*>(blob.data()), blob.length());
    }
    catch (const std::exception& error)
    {
        return Error{ std::string("cannot encode the image: ") + error.what() };
    }
}

Status WriteImage(const QImage& image, const std::string& path)
{
    const std::string extension = ImageExtensionOf(path);
    const std::optional<ImageFormat> format = ImageFormatOfExtension(extension);
    if (!format)
    {
        return Error{ UnknownImageFormatText(extension) };
    }
    const Result<std::string> bytes = EncodeImage(image, *format);
    if (!bytes)
    {
        return Error{ bytes.error() };
    }
    // FolderCreation::MustExist means a path in a folder that does not exist fails here rather
    // than having the folder created.
    return writeFileAtomically(path, bytes.value(), FolderCreation::MustExist);
}

} // namespace corvane::ui
