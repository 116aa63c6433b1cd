#pragma once

#include "core/Result.h"

#include <QImage>

#include <optional>
#include <string>
#include <string_view>

namespace corvane::ui
{

// The image files the program writes, chosen by the file name's extension without
// regard to case.
enum class ImageFormat
{
    Png,
    Jpeg,
    Pcx,
    Bmp,
    Tga,
    Gif,
};

// The format of an extension ("png", "JPG", ...), nothing for any other.
std::optional<ImageFormat> ImageFormatOfExtension(std::string_view extension);
// The extension of a path: what follows the last "." of its last component ("" for none).
std::string ImageExtensionOf(const std::string& path);
// "unknown image format 'foo' (use png, jpg, pcx, bmp, tga or gif)".
std::string UnknownImageFormatText(std::string_view extension);

// The file bytes of an image in a format. An image with an alpha channel keeps it in PNG
// (a transparent background); every other format, and an opaque image, is written as
// RGB. The top row of the image is the top row of the picture.
Result<std::string> EncodeImage(const QImage& image, ImageFormat format);

// Writes an image in the format its path names: encoded in memory first, then written
// atomically into a folder that must exist, so a failure leaves no partial file and
// whatever was there stays. An unknown extension writes nothing.
Status WriteImage(const QImage& image, const std::string& path);

} // namespace corvane::ui
