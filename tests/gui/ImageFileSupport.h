#pragma once

// Reads image files back with the program's own image library, so a test sees what the
// library wrote in every format (PNG, JPEG, PCX, BMP, TGA, GIF), alpha included.

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <Magick++.h>
#include <mutex>
#include <string>

namespace corvane::test
{

// The file as RGBA pixels, top row first; a null image when it cannot be read. The
// format is the one its extension names (a TGA has no signature to tell it by).
inline QImage readImageFile(const QString& path)
{
    static std::once_flag once;
    std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
    try
    {
        const QString codec = QFileInfo(path).suffix().toUpper();
        Magick::Image image;
        image.read((codec + QLatin1Char(':') + path).toStdString());
        QImage pixels(static_cast<int>(image.columns()),
                      static_cast<int>(image.rows()),
                      QImage::Format_RGBA8888);
        if (pixels.isNull())
        {
            return {};
        }
        // Scan lines of a 32-bit image have no padding.
        image.write(0, 0, image.columns(), image.rows(), "RGBA", Magick::CharPixel, pixels.bits());
        // Without an alpha channel the library's alpha values are not defined: the
        // picture is opaque.
        if (!image.matte())
        {
            for (int y = 0; y < pixels.height(); ++y)
            {
                uchar* row = pixels.scanLine(y);
                for (int x = 0; x < pixels.width(); ++x)
                {
                    row[x * 4 + 3] = 255;
                }
            }
        }
        return pixels;
    }
    catch (const std::exception&)
    {
        return {};
    }
}

} // namespace corvane::test
