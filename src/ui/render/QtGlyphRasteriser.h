#pragma once

#include "render/NGlyphRasteriser.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace corvane::ui
{

// The label font's glyphs drawn with Qt: a face, weight and character height in pixels
// (the negative height of the classic font request: −12 means 12 pixels), scaled by the
// device pixel ratio. A face that is not installed falls back through fontconfig to the
// closest match; when that is a font of fixed sizes only, a scalable sans-serif family
// stands in. Glyphs come from that one font: characters it lacks get none.
class QtGlyphRasteriser : public NGlyphRasteriser
{
  public:
    QtGlyphRasteriser(const QString& face = QStringLiteral("Arial"),
                      int weight = 700,
                      int height = -12,
                      double devicePixelRatio = 1.0);

    bool Rasterise(char16_t code, NGlyphBitmap& glyph) override;

    const QFont& Font() const
    {
        return m_font;
    }

  private:
    QFont m_font;
    QFontMetricsF m_metrics;
};

} // namespace corvane::ui
