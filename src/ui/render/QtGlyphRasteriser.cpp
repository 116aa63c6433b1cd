#include "ui/render/QtGlyphRasteriser.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvane::ui
{

namespace
{

// Families tried, in order, when the face asked resolves to a font that only exists at
// fixed sizes: fonts-liberation and fonts-dejavu are on every machine the program is
// installed on.
const char* const kScalableFallbacks[] = { "Liberation Sans", "DejaVu Sans" };

// The family the font is drawn in: the one fontconfig resolves the face to when that
// font scales, otherwise the first scalable fallback (or the system's general font).
// A bitmap font would be scaled crudely to the label height.
QString ScalableFamily(const QFont& font)
{
    const QString resolved = QFontInfo(font).family();
    if (QFontDatabase::isSmoothlyScalable(resolved))
    {
        return resolved;
    }
    for (const char* family : kScalableFallbacks)
    {
        if (QFontDatabase::isSmoothlyScalable(QString::fromLatin1(family)))
        {
            return QString::fromLatin1(family);
        }
    }
    const QString general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return QFontDatabase::isSmoothlyScalable(general) ? general : resolved;
}

QFont LabelFont(const QString& face, int weight, int height, double devicePixelRatio)
{
    QFont font(face);
    // Glyphs come from the one face only, as a font list of one face holds them. With
    // merging, every character the face lacks makes Qt search all installed fonts, and
    // for the scripts that need shaping (Syriac to Sinhala, N'Ko), which a list of
    // single glyphs cannot draw anyway, it warns once per font it tries.
    font.setStyleHint(QFont::SansSerif,
                      QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    // Classic weights run 100 … 900 like Qt 6's.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    const int pixels = std::max(
      1, static_cast<int>(std::lround(std::abs(height) * std::max(devicePixelRatio, 1.0))));
    font.setPixelSize(pixels);
    font.setFamily(ScalableFamily(font));
    return font;
}

} // namespace

QtGlyphRasteriser::QtGlyphRasteriser(const QString& face,
                                     int weight,
                                     int height,
                                     double devicePixelRatio)
  : m_font(LabelFont(face, weight, height, devicePixelRatio))
  , m_metrics(m_font)
{
}

bool QtGlyphRasteriser::Rasterise(char16_t code, NGlyphBitmap& glyph)
{
    const QChar ch(code);
    glyph = NGlyphBitmap{};
    if (ch.isSpace() && !ch.isSurrogate())
    {
        glyph.advance = static_cast<float>(std::floor(m_metrics.horizontalAdvance(ch)));
        return true;
    }
    if (ch.isSurrogate() || !ch.isPrint() || !m_metrics.inFont(ch))
    {
        return false;
    }
    const QString text(ch);
    const qreal advance = m_metrics.horizontalAdvance(ch);
    const QRectF bounds = m_metrics.boundingRect(text);
    const int left = static_cast<int>(std::floor(bounds.left()));
    const int top = static_cast<int>(std::floor(bounds.top()));
    const int width = std::max(0, static_cast<int>(std::ceil(bounds.right())) - left);
    const int height = std::max(0, static_cast<int>(std::ceil(bounds.bottom())) - top);

    glyph.advance = static_cast<float>(std::floor(advance));
    if (width == 0 || height == 0)
    {
        return true;
    }
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(m_font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(-left, -top), text);
    }
    // One bit per pixel, bottom row first, leftmost pixel in the highest bit.
    const int rowBytes = (width + 7) / 8;
    glyph.width = width;
    glyph.height = height;
    glyph.originX = static_cast<float>(-left);
    glyph.originY = static_cast<float>(height + top); // the baseline above the lowest row
    glyph.rows.assign(static_cast<size_t>(rowBytes * height), 0);
    for (int y = 0; y < height; ++y)
    {
        const uchar* line = image.constScanLine(height - 1 - y);
        uint8_t* out = glyph.rows.data() + static_cast<size_t>(y * rowBytes);
        for (int x = 0; x < width; ++x)
        {
            if (line[x] >= 110)
            {
                out[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
            }
        }
    }
    return true;
}

} // namespace corvane::ui
